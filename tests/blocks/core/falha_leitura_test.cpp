// A read or a write of the answer log that fails once (a busy pupils'
// database), at every point of three runs of a script: every run lands, in
// order and once, by the next try after it; a failure is told by a notice,
// never by a box that holds the block runner.
#include <gtest/gtest.h>

#include "blocks/core/blocks_core.h"
#include "common/transport/cod_mensagem.h"
#include "support/recording_msgbox.h"
#include "support/table_faults.h"
#include "support/wait.h"
#include "tests/blocks/blocks_fixture.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::blocks {
namespace {

using test::FakePrograms;
using test::Licao;
using test::Roteiro;

const Roteiro kSomas{
    "Somas", "4001", {Licao{"Um", test::linhaAula(101)}, Licao{"Dois", test::linhaAula(102)}}};

struct Runner {
  test::Instalacao inst;
  FakePrograms programs;
  NoHost host;
  BlocksCore core{host, programs};
  std::unique_ptr<tavelo::test::TableFaults> faults;

  bool abre() {
    if (!core.LeParametros("/CD /CFG:" + inst.cfg())) return false;
    core.CopiaCadastro();
    core.AbreCadastro();
    core.iniciaEstado();
    core.estado().CodDisc = 9;
    core.estado().NomeDisc = "Matemática";
    core.logWriter().setRetryInterval(10);
    programs.addWindow(caption::Player);
    core.estado().TextoBloco = test::textoBloco({kSomas});
    core.CarregaRoteiros();
    faults = std::make_unique<tavelo::test::TableFaults>(core.BDCadastros().Source());
    return true;
  }
  // A pupil's run of the script: its answers, then past its last lesson.
  void run(const QString& answers) {
    core.executaRoteiro(1);
    core.TrataWM_COPYDATA(MSG_PROXIMA, answers);
    core.TrataWM_COPYDATA(MSG_PROXIMA, "");
  }
  QStringList logRows() {
    return manager::test::queryRows(inst.cadastros(),
                                    "SELECT LG_Aluno, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod");
  }
};

const QStringList kRows{
    "9999\t4001\tMatemática<disc>Somas<rot>1,A;;;0:", "9999\t4001\tMatemática<disc>Somas<rot>2,E;;;0:",
    "9999\t4001\tMatemática<disc>Somas<rot>3,A;;;0:"};

struct Falha {
  const char* name;
  bool write;
};

class AnswerLogUnderFault : public ::testing::TestWithParam<Falha> {};

TEST_P(AnswerLogUnderFault, EveryRunLandsAndNoBoxHoldsTheRunner) {
  const bool write = GetParam().write;
  const QString table = QStringLiteral("LG_LogAulas");
  int total = 0;
  {
    tavelo::test::RecordingMessageBoxes boxes;
    Runner dry;
    ASSERT_TRUE(dry.abre());
    for (const char* a : {"1,A;;;0", "2,E;;;0", "3,A;;;0"}) dry.run(a);
    ASSERT_EQ(dry.logRows(), kRows);
    total = write ? dry.faults->writes(table) : dry.faults->reads(table);
  }
  ASSERT_GE(total, 3);
  for (int n = 1; n <= total; ++n) {
    SCOPED_TRACE(n);
    tavelo::test::RecordingMessageBoxes boxes;
    Runner r;
    ASSERT_TRUE(r.abre());
    if (write)
      r.faults->failWrite(table, n);
    else
      r.faults->failRead(table, n);
    for (const char* a : {"1,A;;;0", "2,E;;;0", "3,A;;;0"}) r.run(a);
    EXPECT_EQ(r.faults->failed(), 1);
    ASSERT_TRUE(tavelo::test::waitFor([&] { return r.core.logWriter().pending().isEmpty(); }, 5000))
        << r.core.BDCadastros().TextoLog().toStdString();
    EXPECT_EQ(r.logRows(), kRows);
    for (const auto& b : boxes.shown())
      EXPECT_TRUE(b.style & vbAviso) << "a box holds the block runner: " << b.prompt.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Statements, AnswerLogUnderFault,
                         ::testing::Values(Falha{"Read", false}, Falha{"Write", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The answer table cannot be read for a while: one notice, no box at any
// retry, and the run lands once it can be read.
TEST(AnswerLogUnreadable, OneNoticeAndTheRunLands) {
  tavelo::test::RecordingMessageBoxes boxes;
  Runner r;
  ASSERT_TRUE(r.abre());
  r.faults->failRead(QStringLiteral("LG_LogAulas"), 1, 8);
  r.run("1,A;;;0");
  ASSERT_TRUE(tavelo::test::waitFor([&] { return r.core.logWriter().pending().isEmpty(); }, 5000));
  EXPECT_EQ(r.faults->failed(), 8);
  EXPECT_EQ(r.logRows(), kRows.mid(0, 1));
  ASSERT_EQ(boxes.shown().size(), 1) << boxes.prompts().join(" | ").toStdString();
  EXPECT_TRUE(boxes.shown().front().style & vbAviso);
  EXPECT_TRUE(boxes.shown().front().prompt.contains(QStringLiteral("serão gravadas assim que for possível")));
}

}  // namespace
}  // namespace tavelo::blocks
