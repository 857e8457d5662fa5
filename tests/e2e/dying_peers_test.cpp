// The real manager and the real player on a virtual X display when one of them
// dies in the middle of a script (SIGKILL: no handler runs, nothing is tidied):
// the survivor neither hangs nor loses the rows already logged, the databases
// stay whole, and the next start works without cleaning anything by hand (the
// dead program's registry entries are recovered on the way).
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/scoped_env.h"
#include "common/util/window_registry.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "support/demo_install.h"
#include "support/require.h"
#include "support/virtual_display.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo {
namespace {

using manager::test::waitFor;
using test::VirtualDisplay;

// The process behind a published window: the one listening on its socket.
pid_t pidOfWindow(qint32 handle) {
  const int fd = connectWindow(handle);
  if (fd < 0) return 0;
  ucred credentials{};
  socklen_t size = sizeof credentials;
  const bool ok = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0;
  ::close(fd);
  return ok ? credentials.pid : 0;
}

class DyingPeers : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::requireOrSkip({"Xvfb", "xdotool"})) return;
    ASSERT_TRUE(dir_.isValid());
    bin_ = manager::test::buildFolder("TAVELO_BIN_DIR", "/../bin");
    QString erro;
    ASSERT_TRUE(test::instalaDemo({dir_.filePath("dados"), bin_}, &cfg_, &erro)) << erro.toStdString();
    x_ = std::make_unique<VirtualDisplay>();
    ASSERT_FALSE(x_->display().isEmpty()) << "the virtual display did not start";
    const QString runDir = dir_.filePath("janelas");
    registro_ = std::make_unique<test::ScopedEnv>("TAVELO_RUNTIME_DIR", runDir.toUtf8());
    env_ = QProcessEnvironment::systemEnvironment();
    env_.remove("QT_QPA_PLATFORM");
    env_.insert("DISPLAY", x_->display());
    env_.insert("TAVELO_RUNTIME_DIR", runDir);
    env_.insert("TAVELO_SYSDIR", dir_.filePath("sistema"));
    env_.insert("TAVELO_DATA_DIR", dir_.filePath("dados"));
    env_.insert("TAVELO_MSGBOX_LOG", dir_.filePath("caixas.txt"));
    sender_.setWindowTitle("Tavelo | teste");
    ready_ = true;
  }
  void TearDown() override {
    for (QProcess* p : {&manager_, &segundo_}) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(10000);
      }
    }
    // A player left behind by a failed test: it is this test's, started by its
    // manager and found in this test's registry (none before it was set).
    if (!registro_) return;
    if (const pid_t player = pidOfWindow(findWindow(caption::Player, 2)); player > 0) ::kill(player, SIGKILL);
    registro_.reset();
  }

  QString xdo(const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start(QStandardPaths::findExecutable("xdotool"), args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  }
  // The attention lesson's window while a lesson shows.
  bool lessonShows() { return !xdo({"search", "--onlyvisible", "--name", "^Atenção$"}).isEmpty(); }

  // The demo script in the manager, up to its first lesson on the screen.
  bool startScript(QProcess& manager) {
    manager.setProcessEnvironment(env_);
    manager.setProcessChannelMode(QProcess::ForwardedChannels);
    manager.start(bin_ + "/kestal",
                  {"/cfg:" + cfg_, QString("/ROT:%1").arg(demo::kRoteiro),
                   QString("/ALU:%1").arg(demo::kAluno), QString("/CLASSE:%1").arg(demo::kClasse)});
    return manager.waitForStarted() && waitFor([&] { return lessonShows(); }, 60000);
  }

  // The manager is asked to close, as the lesson runner does, and ends with its player.
  void closeManager(QProcess& manager) {
    const qint32 kestal = findWindow(caption::ScriptManager, 2);
    ASSERT_NE(kestal, 0);
    ModKestal::SendCopyData(kestal, ModKestal::handleOf(&sender_), MSG_FECHA, QString());
    EXPECT_TRUE(manager.waitForFinished(60000));
    EXPECT_TRUE(waitFor([] { return findWindow(caption::Player, 2) == 0; }, 30000));
  }

  QString cadastros() const { return dir_.filePath("dados") + "/CADASTROS.MDB"; }
  QStringList logRows() {
    return manager::test::queryRows(
        cadastros(), "SELECT LG_Cod, LG_Aluno, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod");
  }
  // Each database opens and is whole.
  void expectDatabasesWhole() {
    for (const char* nome : {"CADASTROS.MDB", "RUVO.MDB", "Zudozir.MDB"}) {
      SCOPED_TRACE(nome);
      EXPECT_EQ(manager::test::queryRows(dir_.filePath("dados") + "/" + nome, "PRAGMA integrity_check"),
                QStringList{"ok"});
    }
  }

  QTemporaryDir dir_;
  QString bin_, cfg_;
  std::unique_ptr<VirtualDisplay> x_;
  std::unique_ptr<test::ScopedEnv> registro_;
  QProcessEnvironment env_;
  QWidget sender_;
  QProcess manager_, segundo_;
  bool ready_ = false;
};

TEST_F(DyingPeers, ManagerKilledWhileThePlayerShowsALesson) {
  if (!ready_) return;
  const QStringList before = logRows();
  ASSERT_TRUE(startScript(manager_)) << "the first lesson did not show";
  ASSERT_NE(findWindow(caption::Player, 2), 0);

  manager_.kill();
  ASSERT_TRUE(manager_.waitForFinished(10000));
  // The player, its hub gone, ends: its lesson leaves the screen and its window the registry.
  EXPECT_TRUE(waitFor([&] { return !lessonShows(); }, 30000)) << "the lesson is still on the screen";
  EXPECT_TRUE(waitFor([] { return findWindow(caption::Player, 2) == 0; }, 30000))
      << "the player is still running";
  EXPECT_EQ(logRows(), before);
  expectDatabasesWhole();

  // The next start works over the dead manager's registry entry.
  ASSERT_TRUE(startScript(segundo_)) << "the next start did not show the lesson";
  closeManager(segundo_);
  EXPECT_EQ(logRows(), before);
}

TEST_F(DyingPeers, PlayerKilledWhileTheManagerWaitsForItsAnswers) {
  if (!ready_) return;
  const QStringList before = logRows();
  ASSERT_TRUE(startScript(manager_)) << "the first lesson did not show";
  const pid_t player = pidOfWindow(findWindow(caption::Player, 2));
  ASSERT_GT(player, 0);
  ASSERT_EQ(::kill(player, SIGKILL), 0);
  EXPECT_TRUE(waitFor([&] { return !lessonShows(); }, 30000));

  // The manager still answers: a list request is taken at once.
  const qint32 kestal = findWindow(caption::ScriptManager, 2);
  ASSERT_NE(kestal, 0);
  EXPECT_TRUE(
      ModKestal::SendCopyData(kestal, ModKestal::handleOf(&sender_), MSG_LISTA_DISCIPLINAS, QString()));
  EXPECT_EQ(manager_.state(), QProcess::Running);
  EXPECT_EQ(logRows(), before);
  // Closed, it ends although its player is gone.
  closeManager(manager_);
  expectDatabasesWhole();

  // The next start finds no player, starts one over the dead one's registry entry, and shows the lesson.
  ASSERT_TRUE(startScript(segundo_)) << "the next start did not show the lesson";
  closeManager(segundo_);
  EXPECT_EQ(logRows(), before);
}

}  // namespace
}  // namespace tavelo
