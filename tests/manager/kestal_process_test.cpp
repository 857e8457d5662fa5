// The real manager with a fake player, as two processes with their own window
// registry: the script walk as the player sees it and the log row it leaves.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <functional>

#include "common/transport/mod_kestal.h"
#include "common/util/window_registry.h"
#include "tests/manager/fixture_texts.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::kestal::test {
namespace {

struct Event {
  QString tag;
  QString text;
};


class ManagerProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    in = makeInstallation(dir.path());
    QString error;
    ASSERT_TRUE(runSql(in.ruvoMdb(), lessonFixture(), &error)) << error.toStdString();
    // The manager starts "ruvo" beside itself: our copies stand in one folder.
    const QString bin = buildFolder("TAVELO_BIN_DIR", "/../bin");
    const QString testBin = buildFolder("TAVELO_TEST_BIN_DIR", QString());
    for (const auto& [from, to] : {std::pair{bin + "/kestal", in.binDir + "/kestal"},
                                   std::pair{testBin + "/fake_player", in.binDir + "/ruvo"}}) {
      QFile file(from);
      ASSERT_TRUE(file.copy(to)) << from.toStdString() << ": " << file.errorString().toStdString();
    }
    logPath = dir.filePath("player.log");
    planPath = dir.filePath("plan.txt");
    qputenv("TAVELO_RUNTIME_DIR", in.runDir.toUtf8());
  }

  void TearDown() override {
    if (manager.state() != QProcess::NotRunning) {
      manager.kill();
      manager.waitForFinished();
    }
  }

  void writePlan(const QStringList& lines) {
    QFile f(planPath);
    f.open(QIODevice::WriteOnly);
    f.write(lines.join('\n').toUtf8());
  }

  void start(const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TAVELO_RUNTIME_DIR", in.runDir);
    env.insert("TAVELO_SYSDIR", in.sysDir);
    env.insert("TAVELO_MSGBOX_LOG", in.msgLog);
    env.insert("TAVELO_FAKE_LOG", logPath);
    env.insert("TAVELO_FAKE_PLAN", planPath);
    manager.setProcessEnvironment(env);
    manager.setProcessChannelMode(QProcess::ForwardedChannels);
    manager.start(in.binDir + "/kestal", QStringList{"/cfg:" + in.cfgFile} + args);
    ASSERT_TRUE(manager.waitForStarted());
  }

  QList<Event> events() const {
    QList<Event> out;
    QFile f(logPath);
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
      if (line.isEmpty()) continue;
      const QList<QByteArray> parts = line.split('\t');
      out.append({QString::fromUtf8(parts[0]), QString::fromUtf8(QByteArray::fromBase64(parts.value(1)))});
    }
    return out;
  }

  QStringList received(const QString& tag) const {
    QStringList texts;
    for (const Event& e : events())
      if (e.tag == tag) texts << e.text;
    return texts;
  }

  QString boxes() const {
    QFile f(in.msgLog);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  // Asks the manager to close (2062) as the lesson runner does, and waits for
  // it and for the player it closes on its way out.
  void closeManager() {
    QWidget sender;
    sender.setWindowTitle("Tavelo | teste");
    const qint32 self = ModKestal::handleOf(&sender);
    const qint32 kestal = findWindow(caption::ScriptManager, 2);
    ASSERT_NE(kestal, 0);
    ModKestal::SendCopyData(kestal, self, MSG_FECHA, QString());
    EXPECT_TRUE(manager.waitForFinished(60000));
    EXPECT_EQ(manager.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return findWindow(caption::Player, 2) == 0; }));
  }

  QStringList logRows() const {
    return queryRows(in.cadastrosMdb(), "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas");
  }

  QTemporaryDir dir;
  Installation in;
  QString logPath;
  QString planPath;
  QProcess manager;
};

// Script 40 from the command line with pupil 12 of class 3: the player gets
// each lesson's text, 2069 moves on, 2070 moves back, and past the end one row
// holds every answer. The player is closed with the manager.
TEST_F(ManagerProcess, RunsAScriptAndLogsThePupilsAnswers) {
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2070 3,E;;;0", "2069 4,A;;;0", "2069 5,A;;;0"});
  start({"/ROT:40", "/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(waitFor([&] { return logRows().size() == 1; })) << boxes().toStdString();

  const QString t101 = inScript(QString(kLesson101Pieces) + kLesson101Rest, 40) + "<TA>TRES COMANDOS";
  const QString t102 = inScript(kLesson102, 40) + "<TA>SEM COMANDOS";
  const QString t103 = inScript(kLesson103, 40) + "<TA>TRES COMANDOS";
  EXPECT_EQ(received("2060"), (QStringList{t101, t102, t103, t102, t103}));
  EXPECT_EQ(logRows(), QStringList{"12\t3\t40\t1,A;;;0:2,A;;;0:3,E;;;0:4,A;;;0:5,A;;;0:"});
  // Started once, with the player's configuration item and the hook item.
  EXPECT_EQ(received("ARGS"), QStringList{"/cnf:" + in.cfgFile + " /Hook:"});
  // Each ready message got the games answer (no game files: a blank in their place).
  EXPECT_EQ(received("2123").size(), 5);
  EXPECT_EQ(received("2123").value(0), "40# ;;");

  closeManager();
  EXPECT_EQ(received("2071"), QStringList{""});
  EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
}

// Without a pupil the walk goes through the script and nothing is logged.
TEST_F(ManagerProcess, PupilZeroLogsNothing) {
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,A;;;0"});
  start({"/ROT:40"});
  ASSERT_TRUE(waitFor([&] { return received("SENT").size() == 3; })) << boxes().toStdString();
  EXPECT_EQ(received("2060").size(), 3);
  closeManager();
  EXPECT_TRUE(logRows().isEmpty());
}

// A lesson whose scheme name is unknown shows its message; no player starts.
TEST_F(ManagerProcess, UnknownLaunchKindShowsItsMessage) {
  start({"/ROT:41"});
  ASSERT_TRUE(waitFor([&] { return boxes().contains("Tipo de execução de aula desconhecido!"); }));
  closeManager();
  EXPECT_TRUE(received("ARGS").isEmpty());
}

// A configuration whose lesson database does not exist: the message, and the
// manager ends instead of staying without a database.
TEST_F(ManagerProcess, MissingLessonDatabaseIsCreatedWithItsSchema) {
  QFile::remove(in.ruvoMdb());
  start({});
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));
  EXPECT_TRUE(QFile::exists(in.ruvoMdb()));
  EXPECT_FALSE(boxes().contains("Erro no arquivo de Configuração, Banco de Dados não encontrado!!!"));
}

TEST_F(ManagerProcess, UnopenableLessonDatabaseClosesTheManager) {
  // A folder where the file should be: it can be neither opened nor created.
  QFile::remove(in.ruvoMdb());
  ASSERT_TRUE(QDir().mkdir(in.ruvoMdb()));
  start({"/ROT:40"});
  ASSERT_TRUE(manager.waitForFinished(60000));
  EXPECT_NE(manager.exitCode(), 0);
  EXPECT_TRUE(boxes().contains("Erro no arquivo de Configuração, Banco de Dados não encontrado!!!"));
  EXPECT_EQ(findWindow(caption::ScriptManager, 2), 0);
}

// A configuration without a folder for the lesson database is no database:
// the message and a clean end, and no file made at the file system's root.
TEST_F(ManagerProcess, NoDatabaseFolderIsNoDatabase) {
  QFile cfg(in.cfgFile);
  ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
  cfg.write(QStringLiteral("RUVO_CAD=%1\r\nRUVO_EXE=%2\r\n").arg(in.dataDir, in.binDir).toUtf8());
  cfg.close();
  const bool atRootBefore = QFile::exists("/RUVO.MDB");
  start({});
  ASSERT_TRUE(manager.waitForFinished(60000));
  EXPECT_EQ(manager.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(manager.exitCode(), 1);
  EXPECT_TRUE(boxes().contains("Erro no arquivo de Configuração, Banco de Dados não encontrado!!!"));
  EXPECT_EQ(QFile::exists("/RUVO.MDB"), atRootBefore);
  EXPECT_EQ(findWindow(caption::ScriptManager, 2), 0);
}

}  // namespace
}  // namespace tavelo::kestal::test
