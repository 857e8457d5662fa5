// Each lesson program as a real process whose hub (a fake manager, itself a
// process) sent it a lesson and then ended without closing it, by SIGTERM as a
// session's end gives it or by SIGKILL: the lesson program ends too, instead
// of staying hidden with nobody to talk to.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "demo/instalacao.h"
#include "support/demo_install.h"
#include "support/fake_hub.h"
#include "support/peer_process.h"
#include "support/sandbox.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::test {
namespace {

struct Programa {
  const char* nome;
  QString caption;
  QStringList argumentos;  // after "/cfg:<file>"
  QString aula;            // the lesson message's text
};

void PrintTo(const Programa& p, std::ostream* os) { *os << p.nome; }

const QString kAulaVazia = QStringLiteral("(0,0)<VAA>(0)<VOA>");

class HubGone : public ::testing::TestWithParam<std::tuple<Programa, bool>> {};

TEST_P(HubGone, TheLessonProgramEndsWithItsHub) {
  const auto& [programa, sigkill] = GetParam();
  PlayerSandbox box;
  QString cfg, erro;
  ASSERT_TRUE(test::instalaDemo({box.path("dados"), manager::test::buildFolder("TAVELO_BIN_DIR", "/../bin")},
                                &cfg, &erro))
      << erro.toStdString();
  // The fake manager sends the lesson when this test asks it to (2099).
  PeerProcess gerente(box, caption::ScriptManager, QStringLiteral("2099\t*\t2060\t") + programa.aula,
                      programa.caption);
  ASSERT_TRUE(gerente.started());
  QProcess* p = box.start(QString::fromLatin1(programa.nome),
                          QStringList{QStringLiteral("/cfg:") + cfg} + programa.argumentos, programa.caption);
  ASSERT_NE(p, nullptr) << box.errors(QString::fromLatin1(programa.nome)).toStdString();
  FakeHub pedido(QStringLiteral("Tavelo | teste"));
  ASSERT_TRUE(pedido.sendTo(caption::ScriptManager, 2099, QString()));
  ASSERT_TRUE(gerente.waitFor(MSG_DADOS_JOGO)) << "the lesson did not start";

  if (sigkill)
    gerente.process()->kill();
  else
    gerente.process()->terminate();
  ASSERT_TRUE(gerente.process()->waitForFinished(10000));
  EXPECT_TRUE(PlayerSandbox::waitForExit(p, 15000)) << "the lesson program outlived its hub";
  EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
  // Nobody was there to hear the program's last words: no box waits for a click.
  EXPECT_EQ(box.msgboxLog(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Programas, HubGone,
    ::testing::Combine(
        ::testing::Values(
            Programa{"ruvo", caption::Player, {QStringLiteral("/HOOK:")}, kAulaVazia},
            Programa{
                "zudozir", caption::DrawingEditor, {QStringLiteral("/HOOK:")}, QStringLiteral("9101 /al:0 ")},
            Programa{"vudero", caption::BookViewer, {QStringLiteral("/Hook:")}, kAulaVazia},
            Programa{"calc", caption::Calculator, {}, kAulaVazia},
            Programa{"frel", caption::StoryBoard, {}, kAulaVazia}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Programa, bool>>& info) {
      return std::string(std::get<0>(info.param).nome) +
             (std::get<1>(info.param) ? "_Killed" : "_Terminated");
    });

}  // namespace
}  // namespace tavelo::test
