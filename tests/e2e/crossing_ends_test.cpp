// Every lesson program the manager starts (its launch table), as a real
// process between two hubs: hub A is this test's own window under the
// script manager's caption, hub B a stand-in block runner, a process of its
// own. A gives the program a lesson; while the program is still inside that
// lesson's start (its ready message to A waits for A's answer, as a program
// busy with a feedback or a box does), B gives it a lesson and closes (its
// end), and A hands it its next lesson. A's lesson is the one the program
// shows once what waited has run: it is taken, B's end ends nothing, and
// A's end still ends the program.
#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/transport/hub_watch.h"
#include "demo/instalacao.h"
#include "manager/core/launch_table.h"
#include "support/demo_install.h"
#include "support/fake_hub.h"
#include "support/peer_process.h"
#include "support/sandbox.h"
#include "support/wait.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::test::cruzados {
namespace {

// A lesson each program can show without a lesson database.
QString aulaDe(const manager::LaunchRow& row) {
  if (row.exNome == QLatin1String("Zudozir")) return QStringLiteral("9101 /al:0 ");
  return QStringLiteral("(0,0)<VAA>(0)<VOA>");
}

const QString kHubB = QStringLiteral("Série: Fundamental I");

class FimCruzado : public ::testing::TestWithParam<int> {};

TEST_P(FimCruzado, ALessonOfTheOtherHubAfterAnEndThatWaitsIsTakenAndThatEndEndsNothing) {
  const manager::LaunchRow& row = manager::launchRows()[size_t(GetParam())];
  PlayerSandbox box;
  QString cfg, erro;
  ASSERT_TRUE(test::instalaDemo({box.path("dados"), manager::test::buildFolder("TAVELO_BIN_DIR", "/../bin")},
                                &cfg, &erro))
      << erro.toStdString();
  // B sends its lesson (2099) and its end (2098) when this test asks.
  PeerProcess b(box, kHubB, QStringLiteral("2099\t*\t2060\t%1\n2098\t*\t2071\t\n").arg(aulaDe(row)),
                row.caption);
  ASSERT_TRUE(b.started());
  const QString linha = manager::programCommand(row, QStringLiteral("/cfg:%1 /Hook:").arg(cfg), 0, QString());
  QProcess* p = box.start(row.executable, linha.split(QLatin1Char(' '), Qt::SkipEmptyParts), row.caption);
  ASSERT_NE(p, nullptr) << box.errors(row.executable).toStdString();

  FakeHub a(caption::ScriptManager);
  bool cruzou = false;
  bool proximaTomada = false;
  a.onMessage([&](const HubMessage& m) {
    if (m.code != MSG_DADOS_JOGO || cruzou) return;
    cruzou = true;
    EXPECT_TRUE(a.sendTo(kHubB, 2099, QString()));
    EXPECT_TRUE(a.sendTo(kHubB, 2098, QString()));
    proximaTomada = a.sendTo(row.caption, MSG_TEXTO_AULA, aulaDe(row));
  });
  ASSERT_TRUE(a.sendTo(row.caption, MSG_TEXTO_AULA, aulaDe(row)));
  ASSERT_TRUE(cruzou) << "the program did not say it was ready with A's lesson";
  EXPECT_TRUE(proximaTomada) << "A's next lesson was refused behind B's end";

  // What waited in the program has run once it takes A's next lesson again.
  const int prontos = a.count(MSG_DADOS_JOGO);
  EXPECT_TRUE(a.sendTo(row.caption, MSG_TEXTO_AULA, aulaDe(row))) << "B's end ended A's lesson";
  EXPECT_TRUE(a.waitFor(MSG_DADOS_JOGO, prontos + 1)) << "A's next lesson did not start";
  EXPECT_EQ(p->state(), QProcess::Running);

  // A's end still ends the program.
  EXPECT_TRUE(a.sendTo(row.caption, MSG_ENCERRA, QString()));
  EXPECT_TRUE(PlayerSandbox::waitForExit(p, 15000)) << "A's end did not end the program";
  EXPECT_EQ(box.msgboxLog(), QString());
}

// Hub B's lesson waits in the program (behind the start of A's lesson, or
// behind B's own lesson before it) when B goes: killed, or closed without an
// end. That lesson never shows, and nothing of it is said to a hub that is
// gone (no box waits for a click): beside A the program goes on with A's
// lesson, whose next one it takes; with B alone it ends, its hub gone.
TEST_P(FimCruzado, ALessonWhoseHubWentBeforeItShowedIsLetGo) {
  const manager::LaunchRow& row = manager::launchRows()[size_t(GetParam())];
  PlayerSandbox box;
  QString cfg, erro;
  ASSERT_TRUE(test::instalaDemo({box.path("dados"), manager::test::buildFolder("TAVELO_BIN_DIR", "/../bin")},
                                &cfg, &erro))
      << erro.toStdString();
  const QString linha = manager::programCommand(row, QStringLiteral("/cfg:%1 /Hook:").arg(cfg), 0, QString());
  {
    SCOPED_TRACE("B killed beside A");
    PeerProcess b(box, kHubB, QStringLiteral("2099\t*\t2060\t%1\n").arg(aulaDe(row)), row.caption);
    ASSERT_TRUE(b.started());
    QProcess* p = box.start(row.executable, linha.split(QLatin1Char(' '), Qt::SkipEmptyParts), row.caption);
    ASSERT_NE(p, nullptr) << box.errors(row.executable).toStdString();
    FakeHub a(caption::ScriptManager);
    bool cruzou = false;
    a.onMessage([&](const HubMessage& m) {
      if (m.code != MSG_DADOS_JOGO || cruzou) return;
      cruzou = true;
      EXPECT_TRUE(a.sendTo(kHubB, 2099, QString()));
      b.process()->kill();
      EXPECT_TRUE(b.process()->waitForFinished(10000));
    });
    ASSERT_TRUE(a.sendTo(row.caption, MSG_TEXTO_AULA, aulaDe(row)));
    ASSERT_TRUE(cruzou);
    // Past the hub watch's look at B's window.
    const int prontos = a.count(MSG_DADOS_JOGO);
    EXPECT_FALSE(PlayerSandbox::waitForExit(p, 3 * ModKestal::HubCheckMs)) << "B's going ended A's lesson";
    EXPECT_TRUE(a.sendTo(row.caption, MSG_TEXTO_AULA, aulaDe(row)));
    EXPECT_TRUE(a.waitFor(MSG_DADOS_JOGO, prontos + 1)) << "A's next lesson did not start";
    EXPECT_TRUE(a.sendTo(row.caption, MSG_ENCERRA, QString()));
    EXPECT_TRUE(PlayerSandbox::waitForExit(p, 15000)) << "A's end did not end the program";
    EXPECT_EQ(box.msgboxLog().toStdString(), "");
  }
  {
    SCOPED_TRACE("B alone, closed without an end");
    // B sends its next lesson inside the program's ready message for the
    // first, and is gone once it has answered.
    PeerProcess b(box, kHubB, QStringLiteral("2099\t*\t2060\t%1\n2123\t*\t2060\t%1\n").arg(aulaDe(row)),
                  row.caption, MSG_DADOS_JOGO);
    ASSERT_TRUE(b.started());
    QProcess* p = box.start(row.executable, linha.split(QLatin1Char(' '), Qt::SkipEmptyParts), row.caption);
    ASSERT_NE(p, nullptr) << box.errors(row.executable).toStdString();
    FakeHub pedido(QStringLiteral("Tavelo | teste"));
    ASSERT_TRUE(pedido.sendTo(kHubB, 2099, QString()));
    EXPECT_TRUE(PlayerSandbox::waitForExit(b.process()));
    EXPECT_TRUE(PlayerSandbox::waitForExit(p, 15000)) << "the program outlived its hub";
    EXPECT_EQ(box.msgboxLog().toStdString(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Programas, FimCruzado, ::testing::Range(0, int(manager::launchRows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return manager::launchRows()[size_t(info.param)].executable.toStdString();
                         });

}  // namespace
}  // namespace tavelo::test::cruzados
