// A read that fails once (a busy or locked database): a set whose re-read
// failed refuses like one that did not open, never reads as an empty set, and
// reads whole again once the database answers; a background opener shows no box.
#include <gtest/gtest.h>

#include "common/db/bd.h"
#include "common/db/recordset.h"
#include "support/recording_msgbox.h"
#include "support/table_faults.h"
#include "tests/common/db/fixture.h"

namespace {

using tavelo::BD;
using tavelo::test::DbFixture;
using tavelo::test::RecordingMessageBoxes;
using tavelo::test::TableFaults;

// The failure counts whole statements, once, from the moment it is armed.
TEST(TableFaultsSeam, FailsTheNthReadOfATableOnce) {
  DbFixture fx;
  BD bd;
  ASSERT_TRUE(bd.Source(fx.path));
  RecordingMessageBoxes boxes;
  TableFaults faults(bd.Source());
  ASSERT_TRUE(bd.Records_Set("SELECT * FROM CL_Classes", "rsClasses"));
  const int perOpen = faults.reads("CL_Classes");
  ASSERT_GE(perOpen, 1);
  faults.failRead("cl_classes", perOpen + 1);  // the second open's first statement
  EXPECT_TRUE(bd.Records_Set("SELECT * FROM CL_Classes", "rsClasses"));
  EXPECT_TRUE(bd.Records_Set("SELECT * FROM AL_Alunos", "Alunos")) << "another table reads";
  EXPECT_FALSE(bd.Records_Set("SELECT * FROM CL_Classes", "rsClasses"));
  EXPECT_EQ(faults.failed(), 1);
  EXPECT_FALSE(faults.armed());
  EXPECT_TRUE(bd.Records_Set("SELECT * FROM CL_Classes", "rsClasses"));
  EXPECT_EQ(bd.NumeroTotalDeRegistros("rsClasses"), 3);

  faults.failWrite("CL_Classes");
  bd.RegistroTroca("CL_Nome", "Outra", "rsClasses");
  EXPECT_FALSE(bd.RegistroAtualiza("rsClasses", false));
  EXPECT_EQ(faults.failed(), 2);
  EXPECT_TRUE(bd.RegistroAtualiza("rsClasses", false)) << "the write after the failed one lands";
  EXPECT_EQ(fx.read("SELECT CL_Nome FROM CL_Classes WHERE CL_Nome = 'Outra'"), QStringList{"Outra"});
}

struct RereadCase {
  const char* name;
  const char* query;
  QVariantList values;  // bound: opened with openWithParameters
  const char* table;    // the table whose read fails
  const char* filter;   // set on the set before the failure ("" none)
  const char* sort;
  QStringList names;  // AL_Nome or CL_Nome of the visible rows, in order, once read again
  const char* field;
};

class FailedReread : public ::testing::TestWithParam<RereadCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bd.Source(fx.path));
    const RereadCase& c = GetParam();
    ASSERT_TRUE(c.values.isEmpty() ? bd.Records_Set(c.query, "RS")
                                   : bd.openWithParameters(c.query, "RS", c.values));
    if (*c.filter) bd.Filtro(c.filter, "RS");
    if (*c.sort) bd.Sort(c.sort, "RS");
    // Written by another program meanwhile: a set read again shows it.
    fx.run({"INSERT INTO AL_Alunos VALUES (15, 'Caio', NULL, 6, NULL)", "INSERT INTO CLxAL VALUES (1, 15)",
            "INSERT INTO CL_Classes VALUES (4, 'Quarta', 'Davi', '', -1)"});
    boxes.clear();
  }
  QStringList visible() {
    QStringList out;
    // Bounded: a set that cannot be read never reaches its end.
    for (bd.MoveParaComecoDeArquivo("RS"); !bd.FimDeArquivo("RS") && out.size() < 20;
         bd.MoveProximoRegistro("RS"))
      out << bd.Campo(GetParam().field, "RS").toString();
    return out;
  }
  // Every way a caller reads the set refuses, with a message, instead of answering an empty set.
  void expectRefusals() {
    boxes.clear();
    EXPECT_FALSE(bd.ExisteAlias("RS"));
    EXPECT_FALSE(bd.ExisteAlias("rs"));
    EXPECT_FALSE(bd.Campo(GetParam().field, "RS").isValid());
    EXPECT_FALSE(bd.RecordSetVazia("RS"));
    EXPECT_FALSE(bd.FimDeArquivo("RS"));
    EXPECT_EQ(bd.NumeroTotalDeRegistros("RS"), 0);
    EXPECT_EQ(boxes.shown().size(), 4) << boxes.prompts().join(" | ").toStdString();
    for (const auto& b : boxes.shown())
      EXPECT_TRUE(b.prompt.contains(QStringLiteral("fechado"))) << b.prompt.toStdString();
    boxes.clear();
  }

  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD bd;
};

TEST_P(FailedReread, RefusesUntilReadAgainThenReadsWhole) {
  const RereadCase& c = GetParam();
  TableFaults faults(bd.Source());
  faults.failRead(c.table);
  EXPECT_FALSE(bd.ReAtualizaRecordSet("RS", false));
  EXPECT_TRUE(boxes.shown().isEmpty()) << "told to keep quiet";
  expectRefusals();
  // A failure shown when asked for.
  faults.failRead(c.table);
  EXPECT_FALSE(bd.ReAtualizaRecordSet("RS"));
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("RS - Registro reAtualizaRecordSet"));
  boxes.clear();
  // The database answers again: the same query, values, filter and sort.
  EXPECT_TRUE(bd.ReAtualizaRecordSet("RS"));
  EXPECT_TRUE(bd.ExisteAlias("RS"));
  EXPECT_EQ(visible(), c.names);
  EXPECT_EQ(bd.RecordSetVazia("RS"), c.names.isEmpty());
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.prompts().join(" | ").toStdString();
}

TEST_P(FailedReread, OpensAgainThroughReabre) {
  const RereadCase& c = GetParam();
  TableFaults faults(bd.Source());
  faults.failRead(c.table, 1, 2);
  EXPECT_FALSE(bd.ReAtualizaRecordSet("RS", false));
  EXPECT_FALSE(bd.Reabre("RS")) << "failing again, quietly";
  EXPECT_TRUE(boxes.shown().isEmpty());
  expectRefusals();
  EXPECT_TRUE(bd.Reabre("RS", true));
  EXPECT_TRUE(bd.ExisteAlias("RS"));
  EXPECT_EQ(visible(), c.names);
  // An open set is not read again; a name that names no set is no failure.
  const int reads = faults.reads(c.table);
  EXPECT_TRUE(bd.Reabre("RS", true));
  EXPECT_EQ(faults.reads(c.table), reads);
  EXPECT_FALSE(bd.Reabre("Fantasma", true));
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.prompts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sets, FailedReread,
    ::testing::Values(RereadCase{"WholeTable",
                                 "CL_Classes",
                                 {},
                                 "CL_Classes",
                                 "",
                                 "",
                                 {"Primeira", "Segunda", "Terceira", "Quarta"},
                                 "CL_Nome"},
                      RereadCase{"FilteredAndSorted",
                                 "SELECT * FROM CL_Classes",
                                 {},
                                 "CL_Classes",
                                 "CL_Ativa = -1",
                                 "CL_Nome DESC",
                                 {"Terceira", "Quarta", "Primeira"},
                                 "CL_Nome"},
                      RereadCase{"Join",
                                 "SELECT AL_Alunos.AL_Nome, CLxAL.CL_Cod FROM AL_Alunos INNER JOIN CLxAL ON "
                                 "AL_Alunos.AL_Cod = CLxAL.AL_Cod WHERE CLxAL.CL_Cod = 1 ORDER BY AL_Nome",
                                 {},
                                 "CLxAL",
                                 "",
                                 "",
                                 {"Alice", "Caio", "Zeca"},
                                 "AL_Nome"},
                      RereadCase{"BoundValues",
                                 "SELECT * FROM AL_Alunos WHERE AL_Cod > ? ORDER BY AL_Cod",
                                 {12},
                                 "AL_Alunos",
                                 "",
                                 "",
                                 {"Joana", "Bia", "Caio"},
                                 "AL_Nome"},
                      RereadCase{"NoRowsYet",
                                 "SELECT * FROM CL_Classes WHERE CL_Cod = ?",
                                 {4},
                                 "CL_Classes",
                                 "",
                                 "",
                                 {"Quarta"},
                                 "CL_Nome"}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening the alias again with its query is the other way back.
TEST(FailedRereadOpen, RecordsSetOpensTheAliasAgain) {
  DbFixture fx;
  BD bd;
  ASSERT_TRUE(bd.Source(fx.path));
  RecordingMessageBoxes boxes;
  ASSERT_TRUE(bd.Records_Set("SELECT * FROM AL_Alunos ORDER BY AL_Cod", "Alunos"));
  TableFaults faults(bd.Source());
  faults.failRead("AL_Alunos");
  EXPECT_FALSE(bd.ReAtualizaRecordSet("Alunos", false));
  EXPECT_FALSE(bd.ExisteAlias("Alunos"));
  ASSERT_TRUE(bd.Records_Set("SELECT * FROM AL_Alunos ORDER BY AL_Cod", "Alunos"));
  EXPECT_TRUE(bd.ExisteAlias("Alunos"));
  EXPECT_EQ(bd.NumeroTotalDeRegistros("Alunos"), 5);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

// A new record asked of an empty set whose re-read fails is refused, told
// once: it never goes into a set that could not be read.
TEST(FailedRereadOpen, ANewRecordIsRefusedWhileTheSetCannotBeRead) {
  DbFixture fx;
  BD bd;
  ASSERT_TRUE(bd.Source(fx.path));
  RecordingMessageBoxes boxes;
  ASSERT_TRUE(bd.Records_Set("SELECT * FROM LG_LogAulas", "RSLog"));
  TableFaults faults(bd.Source());
  faults.failRead("LG_LogAulas");
  bd.RegistroAdiciona("RSLog", false);
  EXPECT_EQ(boxes.shown().size(), 1);
  EXPECT_FALSE(bd.ExisteAlias("RSLog"));
  boxes.clear();
  ASSERT_TRUE(bd.ReAtualizaRecordSet("RSLog"));
  bd.RegistroAdiciona("RSLog");
  bd.RegistroTroca("LG_Aluno", 12, "RSLog");
  EXPECT_TRUE(bd.RegistroAtualiza("RSLog"));
  EXPECT_EQ(fx.read("SELECT LG_Aluno FROM LG_LogAulas"), QStringList{"12"});
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.prompts().join(" | ").toStdString();
}

// A background worker opens its sets without a box: the failure is logged,
// the alias refuses, and a later open lands.
TEST(FailedRereadOpen, AQuietOpenShowsNoBox) {
  DbFixture fx;
  BD bd;
  ASSERT_TRUE(bd.Source(fx.path));
  RecordingMessageBoxes boxes;
  TableFaults faults(bd.Source());
  faults.failRead("LG_LogAulas", 1, 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(
        bd.openWithParameters("SELECT * FROM LG_LogAulas WHERE LG_Aluno = ?", "RSLog", {12}, 3, 3, 1, false));
  EXPECT_FALSE(bd.ExisteAlias("RSLog"));
  EXPECT_TRUE(boxes.shown().isEmpty());
  EXPECT_TRUE(bd.TextoLog().contains(QStringLiteral("RSLog: SELECT * FROM LG_LogAulas")))
      << bd.TextoLog().toStdString();
  EXPECT_TRUE(
      bd.openWithParameters("SELECT * FROM LG_LogAulas WHERE LG_Aluno = ?", "RSLog", {12}, 3, 3, 1, false));
  EXPECT_TRUE(bd.ExisteAlias("RSLog"));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

}  // namespace
