// Every lesson program the manager starts (its launch table), as a real
// process beside two stand-in hubs, each a process of its own: the script
// manager's window and a block runner's. Hub A gives the program a lesson,
// hub B gives it one after: A's end (2071, as A sends it when it closes) is
// taken and leaves the program with B's lesson, whose ready message still
// reaches B alone; B's end, or B killed, ends the program.
#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "demo/instalacao.h"
#include "manager/core/launch_table.h"
#include "support/demo_install.h"
#include "support/fake_hub.h"
#include "support/peer_process.h"
#include "support/sandbox.h"
#include "support/wait.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::test {
namespace {

// A lesson each program can show without a lesson database: the drawing
// editor's is a lesson's code, the others' an empty lesson text.
QString aulaDe(const manager::LaunchRow& row) {
  if (row.exNome == QLatin1String("Zudozir")) return QStringLiteral("9101 /al:0 ");
  return QStringLiteral("(0,0)<VAA>(0)<VOA>");
}

// The stand-in hubs answer the test's requests: 2099 sends the program a
// lesson, 2098 sends it the hub's end.
QString roteiroDoHub(const manager::LaunchRow& row) {
  return QStringLiteral("2099\t*\t2060\t%1\n2098\t*\t2071\t\n").arg(aulaDe(row));
}

const QString kHubB = QStringLiteral("Série: Fundamental I");

enum class FimDeB { Encerra, Morto };

void PrintTo(FimDeB f, std::ostream* os) { *os << (f == FimDeB::Encerra ? "B ends" : "B killed"); }

class DoisHubs : public ::testing::TestWithParam<std::tuple<int, FimDeB>> {};

// The codes a hub received after the n-th message of that code.
QList<quint32> depoisDo(const PeerProcess& hub, quint32 code, int n) {
  QList<quint32> depois;
  for (const HubMessage& m : hub.messages()) {
    if (n <= 0) depois << m.code;
    if (m.code == code) --n;
  }
  return depois;
}

// Whether the hub's own end message (2071) went out and the program took it.
bool fimTomado(const PeerProcess& hub) {
  for (const PeerEvent& e : readPeerLog(hub.logPath()))
    if (e.tag == QLatin1String("SENT") && e.text == QString::number(MSG_ENCERRA)) return e.wParam == 1;
  return false;
}

TEST_P(DoisHubs, AHubsEndEndsOnlyTheProgramShowingItsLesson) {
  const auto& [indice, fimDeB] = GetParam();
  const manager::LaunchRow& row = manager::launchRows()[size_t(indice)];
  PlayerSandbox box;
  QString cfg, erro;
  ASSERT_TRUE(test::instalaDemo({box.path("dados"), manager::test::buildFolder("TAVELO_BIN_DIR", "/../bin")},
                                &cfg, &erro))
      << erro.toStdString();
  PeerProcess a(box, caption::ScriptManager, roteiroDoHub(row), row.caption);
  PeerProcess b(box, kHubB, roteiroDoHub(row), row.caption);
  ASSERT_TRUE(a.started() && b.started());
  // Started with the command line the manager gives it.
  const QString linha = manager::programCommand(row, QStringLiteral("/cfg:%1 /Hook:").arg(cfg), 0, QString());
  QProcess* p = box.start(row.executable, linha.split(QLatin1Char(' '), Qt::SkipEmptyParts), row.caption);
  ASSERT_NE(p, nullptr) << box.errors(row.executable).toStdString();
  FakeHub professor(QStringLiteral("Tavelo | teste"));

  ASSERT_TRUE(professor.sendTo(caption::ScriptManager, 2099, QString()));
  ASSERT_TRUE(a.waitFor(MSG_DADOS_JOGO)) << "A's lesson did not start";
  ASSERT_TRUE(professor.sendTo(kHubB, 2099, QString()));
  ASSERT_TRUE(b.waitFor(MSG_DADOS_JOGO)) << "B's lesson did not start";

  // A closes: its end reaches a program that shows B's lesson.
  ASSERT_TRUE(professor.sendTo(caption::ScriptManager, 2098, QString()));
  ASSERT_TRUE(test::waitFor([&] { return fimTomado(a); })) << "A's end was not taken";
  // The program goes on with B: B's next lesson is ready, and B hears so.
  ASSERT_TRUE(professor.sendTo(kHubB, 2099, QString()));
  EXPECT_TRUE(test::waitFor([&] { return depoisDo(b, 2099, 2).contains(MSG_DADOS_JOGO); }))
      << "the program did not take B's next lesson";
  EXPECT_EQ(p->state(), QProcess::Running) << "A's end ended the program of B's lesson";

  if (fimDeB == FimDeB::Encerra) {
    ASSERT_TRUE(professor.sendTo(kHubB, 2098, QString()));
  } else {
    b.process()->kill();
    ASSERT_TRUE(b.process()->waitForFinished(10000));
  }
  EXPECT_TRUE(PlayerSandbox::waitForExit(p, 15000)) << "the program outlived its lesson's hub";
  EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
  // From its end on, A heard nothing of the program.
  EXPECT_EQ(depoisDo(a, 2098, 1), QList<quint32>{});
  EXPECT_EQ(box.msgboxLog(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Programas, DoisHubs,
    ::testing::Combine(::testing::Range(0, int(manager::launchRows().size())),
                       ::testing::Values(FimDeB::Encerra, FimDeB::Morto)),
    [](const ::testing::TestParamInfo<std::tuple<int, FimDeB>>& info) {
      return manager::launchRows()[size_t(std::get<0>(info.param))].executable.toStdString() +
             (std::get<1>(info.param) == FimDeB::Encerra ? "_BEnds" : "_BKilled");
    });

}  // namespace
}  // namespace tavelo::test
