// The real manager with a fake player, as two processes with their own window
// registry: the script walk as the player sees it and the log row it leaves.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <memory>

#include "common/lesson/estr_peca.h"
#include "common/log/kept_runs.h"
#include "common/transport/mod_kestal.h"
#include "common/util/ansi.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/window_registry.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"
#include "tests/manager/catalogue_fixture.h"
#include "tests/manager/fixture_texts.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::manager::test {
namespace {

// The top-level windows of a display from the top of the stack down (as
// numbers, whatever base a tool prints them in).
QList<quint64> stackFromTheTop(const QString& display) {
  QProcess p;
  p.start(QStringLiteral("xwininfo"), {"-display", display, "-root", "-children"});
  p.waitForFinished(10000);
  static const QRegularExpression child(QStringLiteral("^\\s+(0x[0-9a-f]+) "));
  QList<quint64> ids;
  for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n'))
    if (const auto m = child.match(line); m.hasMatch()) ids << m.captured(1).toULongLong(nullptr, 16);
  return ids;
}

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

  void start(const QStringList& args, const QStringList& extraEnv = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TAVELO_RUNTIME_DIR", in.runDir);
    env.insert("TAVELO_SYSDIR", in.sysDir);
    env.insert("TAVELO_MSGBOX_LOG", in.msgLog);
    env.insert("TAVELO_FAKE_LOG", logPath);
    env.insert("TAVELO_FAKE_PLAN", planPath);
    for (const QString& kv : extraEnv) env.insert(kv.section('=', 0, 0), kv.section('=', 1));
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

  static QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? fromAnsi(f.readAll()) : QString();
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

  const QString t101 = expand(QString(kLesson101Pieces) + kLesson101Rest) + "<TA>TRES COMANDOS";
  const QString t102 = expand(kLesson102) + "<TA>SEM COMANDOS";
  const QString t103 = expand(kLesson103) + "<TA>TRES COMANDOS";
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

// On a desktop without a tray nothing would show the manager once its script
// is done: it ends then, closing the player, when no program drives it. While
// the lesson runner is there it stays and answers it, and ends once the runner
// has gone.
TEST_F(ManagerProcess, WithoutATrayItEndsWhenItsScriptAndItsPeersAreDone) {
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,A;;;0"});
  start({"/ROT:40", "/ALU:12", "/CLASSE:3"}, {"TAVELO_BANDEJA=0"});
  ASSERT_TRUE(manager.waitForFinished(60000)) << boxes().toStdString();
  EXPECT_EQ(manager.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(manager.exitCode(), 0);
  EXPECT_EQ(logRows(), QStringList{"12\t3\t40\t1,A;;;0:2,A;;;0:3,A;;;0:"});
  EXPECT_EQ(received("2071"), QStringList{""});
  EXPECT_TRUE(waitFor([&] { return findWindow(caption::Player, 2) == 0; }));
  EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();

  // The same walk asked by the lesson runner: the manager outlives the script
  // as long as the runner is there.
  QFile::remove(logPath);
  std::unique_ptr<tavelo::test::FakeHub> corredor =
      std::make_unique<tavelo::test::FakeHub>(QStringLiteral("Tavelo | teste"));
  start({"/ROT:40", "/ALU:12", "/CLASSE:3"}, {"TAVELO_BANDEJA=0"});
  ASSERT_TRUE(waitFor([&] { return logRows().size() == 2; })) << boxes().toStdString();
  ASSERT_TRUE(corredor->sendTo(caption::ScriptManager, MSG_LISTA_CURSOS, QString()));
  EXPECT_TRUE(corredor->waitFor(MSG_LISTA_CURSOS));
  EXPECT_EQ(manager.state(), QProcess::Running);
  corredor.reset();
  ASSERT_TRUE(manager.waitForFinished(60000));
  EXPECT_EQ(manager.exitCode(), 0);
  EXPECT_EQ(received("2071"), QStringList{""});
}

// With a tray the manager waits in it after its script, with the player idle.
TEST_F(ManagerProcess, WithATrayItOutlivesItsScript) {
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,A;;;0"});
  start({"/ROT:40", "/ALU:12", "/CLASSE:3"}, {"TAVELO_BANDEJA=1", "TAVELO_FAKE_PLAN_CYCLE=1"});
  ASSERT_TRUE(waitFor([&] { return logRows().size() == 1; })) << boxes().toStdString();
  // A later script still finds it: the walk runs once more.
  QWidget corredor;
  corredor.setWindowTitle("Tavelo | teste");
  ASSERT_TRUE(ModKestal::SendCopyData(findWindow(caption::ScriptManager, 2), ModKestal::handleOf(&corredor),
                                      MSG_EXECUTA_ROTEIRO, "40"));
  ASSERT_TRUE(waitFor([&] { return logRows().size() == 2; })) << boxes().toStdString();
  EXPECT_EQ(manager.state(), QProcess::Running);
  EXPECT_TRUE(received("2071").isEmpty());
  closeManager();
}

// A second start while a manager runs hands its class, pupil and script to
// that manager and ends: one manager, whose walk logs the second start's pupil.
TEST_F(ManagerProcess, ASecondStartHandsItsScriptToTheRunningManager) {
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,A;;;0"});
  start({});
  ASSERT_TRUE(waitFor([] { return findWindow(caption::ScriptManager, 2) != 0; }));
  const qint32 primeiro = findWindow(caption::ScriptManager, 2);
  QProcess segundo;
  segundo.setProcessEnvironment(manager.processEnvironment());
  segundo.setProcessChannelMode(QProcess::ForwardedChannels);
  segundo.start(in.binDir + "/kestal", {"/cfg:" + in.cfgFile, "/ROT:40", "/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(segundo.waitForFinished(60000));
  EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(segundo.exitCode(), 0);
  ASSERT_TRUE(waitFor([&] { return logRows().size() == 1; })) << boxes().toStdString();
  EXPECT_EQ(logRows(), QStringList{"12\t3\t40\t1,A;;;0:2,A;;;0:3,A;;;0:"});
  EXPECT_EQ(manager.state(), QProcess::Running);
  int gerenciadores = 0;
  for (const QString& nome : QDir(in.runDir).entryList({"*.caption"}, QDir::Files))
    if (readText(in.runDir + "/" + nome) == caption::ScriptManager) ++gerenciadores;
  EXPECT_EQ(gerenciadores, 1);
  EXPECT_EQ(findWindow(caption::ScriptManager, 2), primeiro);
  closeManager();
}

// The block runner opened while the script handed over runs: its generic
// pupil, told from its published window, leaves that script its pupil's; the
// next script handed over without a pupil is the manager's own, for the
// teacher's last choice (the pupil handed over), never the block runner's.
TEST_F(ManagerProcess, TheBlockRunnersPupilLeavesTheScriptHandedOverAsItIs) {
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,A;;;0", "2071 4,A;;;0"});
  start({}, {"TAVELO_FAKE_DELAY_MS=300"});
  ASSERT_TRUE(waitFor([] { return findWindow(caption::ScriptManager, 2) != 0; }));
  const auto segunda = [&](const QStringList& itens) {
    QProcess segundo;
    segundo.setProcessEnvironment(manager.processEnvironment());
    segundo.setProcessChannelMode(QProcess::ForwardedChannels);
    segundo.start(in.binDir + "/kestal", QStringList{"/cfg:" + in.cfgFile} + itens);
    ASSERT_TRUE(segundo.waitForFinished(60000));
    EXPECT_EQ(segundo.exitCode(), 0);
  };
  segunda({"/ROT:40", "/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(waitFor([&] { return received("2060").size() == 1; })) << boxes().toStdString();
  {
    // Published only for its two messages: the stand-in player says it is
    // ready to a block runner first.
    QWidget bloco;
    bloco.setWindowTitle(caption::BlockRunnerPrefix + QStringLiteral("Fundamental I"));
    const qint32 de = ModKestal::handleOf(&bloco);
    ASSERT_TRUE(ModKestal::SendCopyData(findWindow(caption::ScriptManager, 2), de, MSG_ALUNO, "9999"));
    ASSERT_TRUE(ModKestal::SendCopyData(findWindow(caption::ScriptManager, 2), de, MSG_CLASSE, "9999"));
  }
  ASSERT_TRUE(waitFor([&] { return logRows().size() == 1; })) << boxes().toStdString();
  EXPECT_EQ(logRows(), QStringList{"12\t3\t40\t1,A;;;0:2,A;;;0:3,A;;;0:"});
  segunda({"/ROT:39"});
  ASSERT_TRUE(waitFor([&] { return logRows().size() == 2; })) << boxes().toStdString();
  EXPECT_EQ(logRows().value(1), "12\t3\t39\t4,A;;;0:");
  closeManager();
}

// Two teachers choose pupils, their messages crossing (each a pupil, 2109,
// and a class, 2110): the lesson runner's history window and a pupil handed
// over by kestal; the block runner then tells its generic pupil. A script
// handed over without a pupil is the manager's own, filed under the pupil and
// class of the teacher who chose last: never one teacher's pupil in the
// other's class, nor the block runner's.
TEST_F(ManagerProcess, AScriptOfTheManagersOwnTakesThePupilAndClassOfOneChoice) {
  struct Ordem {
    const char* nome;
    QList<std::pair<char, quint32>> ditos;  // ('H' history, 'K' kestal, 'B' block runner, code), in order
    QString linha;                          // the row's pupil and class
  };
  const Ordem ordens[] = {
      {"TheRunnerChoosesLast",
       {{'H', MSG_ALUNO},
        {'K', MSG_ALUNO},
        {'K', MSG_CLASSE},
        {'H', MSG_CLASSE},
        {'B', MSG_ALUNO},
        {'B', MSG_CLASSE}},
       "12\t3"},
      {"KestalChoosesLast",
       {{'K', MSG_ALUNO},
        {'H', MSG_ALUNO},
        {'H', MSG_CLASSE},
        {'K', MSG_CLASSE},
        {'B', MSG_ALUNO},
        {'B', MSG_CLASSE}},
       "7\t4"},
  };
  writePlan({"2071 1,A;;;0", "2071 2,A;;;0"});
  start({});
  ASSERT_TRUE(waitFor([] { return findWindow(caption::ScriptManager, 2) != 0; }));
  QWidget historico, kestal;
  historico.setWindowTitle("Histórico");
  const qint32 deHistorico = ModKestal::handleOf(&historico);
  const qint32 deKestal = ModKestal::handleOf(&kestal);
  for (int i = 0; i < 2; ++i) {
    const Ordem& o = ordens[i];
    SCOPED_TRACE(o.nome);
    {
      // Published only for its messages: the stand-in player says it is
      // ready to a block runner first.
      QWidget bloco;
      bloco.setWindowTitle(caption::BlockRunnerPrefix + QStringLiteral("Fundamental I"));
      const qint32 deBloco = ModKestal::handleOf(&bloco);
      for (const auto& [quem, codigo] : o.ditos) {
        const QString texto = quem == 'B'   ? QStringLiteral("9999")
                              : quem == 'H' ? (codigo == MSG_ALUNO ? "12" : "3")
                                            : (codigo == MSG_ALUNO ? "7" : "4");
        const qint32 de = quem == 'B' ? deBloco : quem == 'H' ? deHistorico : deKestal;
        ASSERT_TRUE(ModKestal::SendCopyData(findWindow(caption::ScriptManager, 2), de, codigo, texto));
      }
    }
    QProcess segundo;
    segundo.setProcessEnvironment(manager.processEnvironment());
    segundo.setProcessChannelMode(QProcess::ForwardedChannels);
    segundo.start(in.binDir + "/kestal", {"/cfg:" + in.cfgFile, "/ROT:39"});
    ASSERT_TRUE(segundo.waitForFinished(60000));
    ASSERT_TRUE(waitFor([&] { return logRows().size() == i + 1; })) << boxes().toStdString();
    EXPECT_TRUE(logRows().value(i).startsWith(o.linha + "\t39\t")) << logRows().value(i).toStdString();
  }
  closeManager();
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

// A configuration whose lesson database is not there (its share not mounted
// leaves the folder empty): nothing is made in its place; the message names
// where it looked, and the manager ends instead of staying without a database.
// Its pupils' database is not made either, nor the answers kept for it touched.
TEST_F(ManagerProcess, AMissingDatabaseIsNeverMadeInItsPlace) {
  QFile::remove(in.ruvoMdb());
  QFile::remove(in.cadastrosMdb());
  const QString guardadas = in.sysDir + "/Tavelo2001/RespostasGuardadas.json";
  const LogRun guardada{12, 3, 40, "1,A;;;0:", QDateTime(QDate(2024, 5, 6), QTime(10, 1))};
  QDir().mkpath(QFileInfo(guardadas).path());
  QFile f(guardadas);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(keptRunsText({KeptRun{bancoDasGuardadas(nativePath(in.cadastrosMdb())), guardada, "um"}}));
  f.close();
  const QStringList antes = QDir(in.dataDir).entryList(QDir::Files);
  start({"/ROT:40", "/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(manager.waitForFinished(60000));
  EXPECT_EQ(manager.exitCode(), 1);
  EXPECT_TRUE(boxes().contains("Erro no arquivo de Configuração, Banco de Dados não encontrado!!!"));
  EXPECT_TRUE(boxes().contains(QDir::toNativeSeparators(in.dataDir))) << boxes().toStdString();
  EXPECT_EQ(QDir(in.dataDir).entryList(QDir::Files), antes);
  QFile k(guardadas);
  ASSERT_TRUE(k.open(QIODevice::ReadOnly));
  const auto lidas = readKeptRuns(k.readAll());
  ASSERT_TRUE(lidas.has_value());
  ASSERT_EQ(lidas->size(), 1);
  EXPECT_EQ(lidas->front().run.respostas, guardada.respostas);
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

// EEG mode with a script given at start: its run is recorded, the player gets
// the marks file on its command line, and a second script (2061) reaches the
// running player as 2129 before its lesson.
TEST_F(ManagerProcess, EegModeRecordsTheScriptsRuns) {
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,A;;;0", "2069 4,A;;;0"});
  start({"/ROT:40", "/EL:5,ab ,0", "/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(waitFor([&] { return logRows().size() == 1; })) << boxes().toStdString();
  const QString marcas1 = in.marcasDir + "\\b051.mar";
  EXPECT_TRUE(QFile::exists(in.marcasDir + "/b051.mar"));
  EXPECT_EQ(received("ARGS"), QStringList{"/cnf:" + in.cfgFile + " /Hook: /AM:" + marcas1});
  EXPECT_EQ(readText(in.winmapDir + "/controle.txt"), "COMANDO:FINALIZA\r\n");

  QWidget sender;
  sender.setWindowTitle("Tavelo | teste");
  ASSERT_TRUE(ModKestal::SendCopyData(findWindow(caption::ScriptManager, 2), ModKestal::handleOf(&sender),
                                      MSG_EXECUTA_ROTEIRO, "39"));
  ASSERT_TRUE(waitFor([&] { return logRows().size() == 2; })) << boxes().toStdString();
  // Each lesson launched to the running player brings its script's marks file.
  EXPECT_EQ(received("2129"),
            (QStringList{" /AM:" + marcas1, " /AM:" + marcas1, " /AM:" + in.marcasDir + "\\b052.mar"}));
  EXPECT_EQ(readText(in.eletroDir + "/Roteiros.txt"), "\r\nTres aulas\tb051\r\nAntes\tb052");
  EXPECT_EQ(readText(in.winmapDir + "/controle.txt"), "COMANDO:FINALIZA\r\n");
  closeManager();
  EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
}

// The EEG files cannot be written at the first script (the folders' names are
// taken by files): the recording's line of Roteiros.txt waits, and the next
// script that finds the folder, or else the manager's close, writes it before
// its own; a close that still cannot says which recordings were not written.
// A marks file that cannot be created is said at once: its first line cannot
// wait for the lines the lesson programs add after it.
enum class VoltaDasPastas { AntesDoSegundoRoteiro, AntesDoFecho, Nunca };

struct CasoArquivosEletro {
  const char* nome;
  VoltaDasPastas volta;
};

class ArquivosEletro : public ManagerProcess, public ::testing::WithParamInterface<CasoArquivosEletro> {};

TEST_P(ArquivosEletro, EveryRecordingIsListedOnceInOrderOrSaidNotToBe) {
  const VoltaDasPastas volta = GetParam().volta;
  const auto impede = [](const QString& pasta) {
    ASSERT_TRUE(QDir(pasta).removeRecursively());
    QFile f(pasta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  const auto libera = [](const QString& pasta) {
    ASSERT_TRUE(QFile::remove(pasta));
    ASSERT_TRUE(QDir().mkpath(pasta));
  };
  impede(in.eletroDir);
  impede(in.marcasDir);
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,A;;;0", "2069 4,A;;;0"});
  start({"/ROT:40", "/EL:5,ab ,0", "/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(waitFor([&] { return logRows().size() == 1; })) << boxes().toStdString();
  if (volta == VoltaDasPastas::AntesDoSegundoRoteiro) {
    libera(in.eletroDir);
    libera(in.marcasDir);
  }
  QWidget sender;
  sender.setWindowTitle("Tavelo | teste");
  ASSERT_TRUE(ModKestal::SendCopyData(findWindow(caption::ScriptManager, 2), ModKestal::handleOf(&sender),
                                      MSG_EXECUTA_ROTEIRO, "39"));
  ASSERT_TRUE(waitFor([&] { return logRows().size() == 2; })) << boxes().toStdString();
  const QString lista = "\r\nTres aulas\tb051\r\nAntes\tb052";
  if (volta == VoltaDasPastas::AntesDoSegundoRoteiro) {
    EXPECT_EQ(readText(in.eletroDir + "/Roteiros.txt"), lista);
  }
  if (volta == VoltaDasPastas::AntesDoFecho) {
    libera(in.eletroDir);
    libera(in.marcasDir);
  }
  closeManager();

  const QString caixas = boxes();
  const auto naoCriado = [&](const QString& gravacao) {
    return caixas.contains("O arquivo de marcas \"" + in.marcasDir + "\\" + gravacao +
                           ".mar\" não pôde ser criado: a marca do início da gravação não foi gravada nele.");
  };
  EXPECT_TRUE(naoCriado("b051")) << caixas.toStdString();
  EXPECT_EQ(naoCriado("b052"), volta != VoltaDasPastas::AntesDoSegundoRoteiro) << caixas.toStdString();
  EXPECT_EQ(QFile::exists(in.marcasDir + "/b052.mar"), volta == VoltaDasPastas::AntesDoSegundoRoteiro);
  const QString perdidas = "As gravações b051 e b052 não foram anotadas no arquivo \"" + in.eletroDir +
                           "\\Roteiros.txt\": ele não pôde ser escrito.";
  EXPECT_EQ(caixas.contains(perdidas), volta == VoltaDasPastas::Nunca) << caixas.toStdString();
  EXPECT_EQ(caixas.contains("anotada"), volta == VoltaDasPastas::Nunca) << caixas.toStdString();
  if (volta != VoltaDasPastas::Nunca) {
    EXPECT_EQ(readText(in.eletroDir + "/Roteiros.txt"), lista);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Voltas, ArquivosEletro,
    ::testing::Values(CasoArquivosEletro{"TheNextScriptWritesTheWaitingLine",
                                         VoltaDasPastas::AntesDoSegundoRoteiro},
                      CasoArquivosEletro{"TheCloseWritesTheWaitingLines", VoltaDasPastas::AntesDoFecho},
                      CasoArquivosEletro{"TheCloseSaysWhichWereNotWritten", VoltaDasPastas::Nunca}),
    [](const auto& i) { return std::string(i.param.nome); });

// Without the mapping program's folder a recording cannot start: the message,
// and the manager ends with exit code 1.
TEST_F(ManagerProcess, EegModeWithoutTheMappingFolderEnds) {
  QFile cfg(in.cfgFile);
  ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
  cfg.write(QStringLiteral("RUVO_MDB=%1\r\nRUVO_CAD=%1\r\nRUVO_EXE=%2\r\nDIR_MARCAS=%3\r\n")
                .arg(in.dataDir, in.binDir, in.marcasDir)
                .toUtf8());
  cfg.close();
  start({"/ROT:40", "/EL:1,x,1"});
  ASSERT_TRUE(manager.waitForFinished(60000));
  EXPECT_EQ(manager.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(manager.exitCode(), 1);
  EXPECT_TRUE(boxes().contains("Unidade '' não encontrada!")) << boxes().toStdString();
  EXPECT_TRUE(boxes().contains("Este programa será fechado.")) << boxes().toStdString();
  EXPECT_TRUE(received("ARGS").isEmpty());
  EXPECT_EQ(findWindow(caption::ScriptManager, 2), 0);
}

// The lesson runner's walk against the real manager: a fake lesson runner
// whose caption holds a pupil's name asks level by level and gets every reply
// inside its own send, exact; crafted fields answer "" and name no script.
TEST_F(ManagerProcess, TheLessonRunnersRequests) {
  QString error;
  ASSERT_TRUE(runSql(in.ruvoMdb(), catalogueFixture(), &error)) << error.toStdString();
  QDir().mkpath(in.dataDir + "/Fig/g/_");
  QDir().mkpath(in.dataDir + "/Som/m");
  QFile(in.dataDir + "/Fig/g/_/gato.bmp").open(QIODevice::WriteOnly);
  QFile(in.dataDir + "/Som/m/miau.wav").open(QIODevice::WriteOnly);
  start({});
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));
  tavelo::test::FakeHub runner(QStringLiteral("Tavelo | Ana (3A)"));
  auto ask = [&](quint32 code, const QString& text, quint32 replyCode = 0) -> QString {
    runner.clear();
    EXPECT_TRUE(runner.sendTo(caption::ScriptManager, code, text)) << code;
    QStringList replies = runner.texts(replyCode ? replyCode : code);
    // A sheet's reply is followed by the empty text that ends it.
    if (code == MSG_ROTEIROS_DISCIPLINA && !replies.isEmpty()) {
      EXPECT_EQ(replies.takeLast(), QString());
    }
    EXPECT_EQ(replies.size(), 1) << code << " " << text.toStdString();
    return replies.value(0, QStringLiteral("<none>"));
  };
  // The media paths as the manager writes them: its data folder, the suite's separators.
  const QString fig = QDir::cleanPath(in.dataDir) + "\\Fig\\g\\_\\gato.BMP";
  const QString som = QDir::cleanPath(in.dataDir) + "\\Som\\m\\miau.WAV";
  const QString portugues = "1\tPortuguês\t" + fig + "\t" + som + "\r\n";

  EXPECT_EQ(ask(2089, "EX"), "2\tMatemática\t\t\r\n" + portugues);
  EXPECT_EQ(ask(2090, "2"), "10\tLeitura\t" + fig + "\t\r\n11\tNúmeros\t\t\r\n");
  EXPECT_EQ(ask(2091, "2;11"), "21\tContagem\t\t\r\n");
  EXPECT_EQ(ask(2092, "2;11;21"), "31\tAté dez\t\t\r\n");
  EXPECT_EQ(ask(2093, "2;11;21;31"), "1\tN1\t\t\t1\r\n2\tN2\t\t\t2\r\n");
  EXPECT_EQ(ask(2094, "2;11;21;31;1"), "3\tCiências\t\t\r\n");
  EXPECT_EQ(ask(2095, "2;11;21;31;1;3"), "102\tContar mais\t\t\r\n");
  for (const QString& crafted : {QStringLiteral("1 or 1=1"), QString(), QStringLiteral("5;x")})
    EXPECT_EQ(ask(2091, crafted), QString()) << crafted.toStdString();
  EXPECT_EQ(ask(2095, "2;11;21;31;1;3 or 1=1"), QString());

  EXPECT_EQ(ask(2096, "8\tClick", 2114), QString());
  EXPECT_EQ(ask(2089, ""), "2\tMatemática\t\t\r\n" + portugues);
  EXPECT_EQ(ask(2096, "0\tClick", 2114), QString());
  EXPECT_EQ(ask(2097, "100"), "100\tAções\t" + fig + "\t" + som + "\r\n");
  EXPECT_EQ(ask(2097, "100 or 1=1"), QString());
  EXPECT_EQ(ask(2111, "1\t12\t3\tx\t101\t\t\r\n"),
            "Bolas\t\t\t\t\t101\t2\tMatemática\t\t\t11\tNúmeros\t\t\t21\tContagem\t\t\t31\tAté dez\t\t\t"
            "2\tN2\t\t\t2\t2\tMatemática\t\t\t\r\n");
  EXPECT_EQ(ask(2112, "1\t101\t3\t\t\t101\r\n"),
            "Bolas\t\t\t\t\t101\t2\tMatemática\t\t\t11\tNúmeros\t\t\t21\tContagem\t\t\t31\tAté dez\t\t\t"
            "2\tN2\t\t\t2\t2\tMatemática\t\t\t\r\n");
  EXPECT_EQ(ask(2113, "Professora"), "Básico\t7\r\nÊnfase\t8\r\nInglês\t3\r\n");
  EXPECT_EQ(ask(2115, ""),
            "Artes\t\t\t\t\t5\r\nCiências\t\t\t\t\t3\r\nInglês\t\t\t\t\t4\r\n"
            "Matemática\t\t\t\t\t2\r\nPortuguês\t\t\t\t\t1\r\n");
  EXPECT_EQ(ask(2116, "2\r\nd1\t101\t0\tr1\r\nd2\t100\t0\tr2\r\n"), "Matemática#\r\nd1\tBolas\tr1\r\n");
  // 2118 reaches the lesson runner even with a pupil's name in its caption.
  EXPECT_EQ(ask(2118, "MANUAL"), "Manual do Jogo\t\t\t\t\t9008\t77\r\n");
  closeManager();
  EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
}

// Choice mode: the manager starts the player in choice mode with the scripts
// of choice lessons, and answers its picks with the lessons and the picked
// lesson's text.
TEST_F(ManagerProcess, ChoiceModeAnswersThePlayersPicks) {
  QString error;
  ASSERT_TRUE(runSql(in.ruvoMdb(),
                     {"INSERT INTO AU_Aulas VALUES (201, 'Escolha A', 27, 0), (202, 'Escolha B', 27, 0)",
                      "INSERT INTO RO_Roteiros VALUES (60, 'Escolhas', 0, 0, 1, 1, 1, -1)",
                      "INSERT INTO ROxAU VALUES (60, 202, 2), (60, 201, 1)"},
                     &error))
      << error.toStdString();
  QFile picks(dir.filePath("picks.txt"));
  ASSERT_TRUE(picks.open(QIODevice::WriteOnly));
  picks.write("(CODROT)60\n(CARAULA)0\n-\n");
  picks.close();
  start({"/MNT:"}, {"TAVELO_FAKE_PICKS=" + dir.filePath("picks.txt")});
  ASSERT_TRUE(waitFor([&] { return received("2121").size() == 3; })) << boxes().toStdString();
  EXPECT_EQ(received("ARGS"), QStringList{"/cnf:" + in.cfgFile + " /Hook: /MNT:"});
  EXPECT_EQ(received("2121"),
            (QStringList{"(ROTS)60\tEscolhas\r\n",
                         "(LSTAULAS)60\tEscolhas\t201\tEscolha A\r\n60\tEscolhas\t202\tEscolha B\r\n",
                         "(VETAULA)"}));
  closeManager();
  EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
}

// A lesson sent back edited: the test stands for the lesson editor, reads the
// lesson's text (2120), edits it as a lesson program does and sends the
// writer's text with 2119; the rows and the text read again are the edited ones.
TEST_F(ManagerProcess, AnEditedLessonIsStored) {
  start({"/EDITA"});
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));
  tavelo::test::FakeHub editor(caption::LessonEditor);
  editor.clear();
  ASSERT_TRUE(editor.sendTo(caption::ScriptManager, MSG_PEDE_AULA, "103"));
  ASSERT_EQ(editor.texts(MSG_PEDE_AULA).size(), 1);
  lesson::Aula a;
  QString text = editor.texts(MSG_PEDE_AULA).front();
  ASSERT_TRUE(a.Le_TextoAula(text).accepted);
  a.Pecas(1, 1).Texto = "editada";
  a.Pecas(1, 1).Valor = 9;
  a.Modos(1).CodModo = 5;
  ASSERT_TRUE(editor.sendTo(caption::ScriptManager, MSG_GRAVA_AULA, a.Monta_TextoAula()));
  EXPECT_EQ(queryRows(in.ruvoMdb(),
                      "SELECT SP_SeqPeca, SP_SeqSubPeca, SP_Texto, SP_Identificador, FI_Cod FROM "
                      "SP_SubPecas WHERE AU_Cod = 103"),
            QStringList{"1\t1\teditada\t9\t1"});
  EXPECT_EQ(queryRows(in.ruvoMdb(), "SELECT SM_Sequencia, MD_Cod FROM SM_SubModos WHERE AU_Cod = 103"),
            QStringList{"1\t5"});
  editor.clear();
  ASSERT_TRUE(editor.sendTo(caption::ScriptManager, MSG_PEDE_AULA, "103"));
  // Handed out to be edited, the text names the revision it was read at.
  const QString dado = editor.texts(MSG_PEDE_AULA).value(0);
  EXPECT_TRUE(dado.startsWith(expand("(1,1)103|1|1|0|1|0|9|0|editada||gato.bmp||#<VETPECA>REV=")))
      << dado.toStdString();
  EXPECT_TRUE(dado.contains(QStringLiteral("<VAA>(1)103\t1\t2\t5\t"))) << dado.toStdString();
  closeManager();
  EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
}

// Another program (an older version, another tool) holds the lesson database
// in WAL. A manager started meanwhile says so once, naming the database and
// what to do, and nothing about its configuration. One already running is
// refused its next save with the same words, once, and saves again as soon as
// the other program has let the database go, without being started anew.
TEST_F(ManagerProcess, ALessonDatabaseAnotherProgramHoldsInWalIsSaidOnceAndUsedAgainOnceLetGo) {
  // The other program: SQLite's own layer, the file put in WAL and read, held open.
  struct OutroPrograma {
    sqlite3* h = nullptr;
    ~OutroPrograma() { sqlite3_close(h); }
  };
  std::unique_ptr<OutroPrograma> outro;
  const auto seguraEmWal = [&] {
    outro = std::make_unique<OutroPrograma>();
    ASSERT_EQ(sqlite3_open_v2(in.ruvoMdb().toUtf8().constData(), &outro->h, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(outro->h, "PRAGMA journal_mode=WAL; SELECT count(*) FROM AU_Aulas", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(QFile::exists(in.ruvoMdb() + "-wal"));
  };
  const auto solta = [&] { outro.reset(); };
  const QString emWal = QStringLiteral("modo WAL");

  seguraEmWal();
  if (HasFatalFailure()) return;
  start({});
  ASSERT_TRUE(manager.waitForFinished(60000)) << boxes().toStdString();
  EXPECT_EQ(boxes().count(emWal), 1) << boxes().toStdString();
  EXPECT_TRUE(boxes().contains(QStringLiteral("RUVO.MDB"), Qt::CaseInsensitive)) << boxes().toStdString();
  EXPECT_FALSE(boxes().contains("Erro no arquivo de Configuração")) << boxes().toStdString();
  // The manager ended: the box says to open it again, never that it goes on by itself.
  EXPECT_TRUE(boxes().contains("abra de novo")) << boxes().toStdString();
  EXPECT_FALSE(boxes().contains("sem precisar ser aberto de novo")) << boxes().toStdString();
  solta();

  QFile::remove(in.msgLog);
  start({"/EDITA"});
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000))
      << boxes().toStdString();
  tavelo::test::FakeHub editor(caption::LessonEditor);
  ASSERT_TRUE(editor.sendTo(caption::ScriptManager, MSG_PEDE_AULA, "103"));
  ASSERT_TRUE(waitFor([&] { return !editor.texts(MSG_PEDE_AULA).isEmpty(); }, 20000));
  QString pedida = editor.texts(MSG_PEDE_AULA).value(0);
  lesson::Aula a;
  ASSERT_TRUE(a.Le_TextoAula(pedida).accepted);
  seguraEmWal();
  if (HasFatalFailure()) return;
  a.Pecas(1, 1).Texto = "recusada";
  // The refused save answers the message with a refusal: what it says is in the boxes.
  ASSERT_NE(findWindow(caption::ScriptManager, 2), 0);
  (void)editor.sendTo(caption::ScriptManager, MSG_GRAVA_AULA, a.Monta_TextoAula());
  ASSERT_TRUE(waitFor([&] { return boxes().count(emWal) >= 1; }, 20000)) << boxes().toStdString();
  EXPECT_EQ(boxes().count(emWal), 1) << boxes().toStdString();
  EXPECT_TRUE(boxes().contains(QStringLiteral("A aula 103 não foi gravada"))) << boxes().toStdString();
  EXPECT_FALSE(boxes().contains(QStringLiteral("a transação não começou"))) << boxes().toStdString();
  solta();

  // The lesson editor's request, the first road after the file was let go
  // (still in WAL until someone switches it back), is answered at once.
  editor.clear();
  ASSERT_TRUE(editor.sendTo(caption::ScriptManager, MSG_PEDE_AULA, "103"));
  ASSERT_TRUE(waitFor([&] { return !editor.texts(MSG_PEDE_AULA).isEmpty(); }, 20000))
      << boxes().toStdString();
  EXPECT_EQ(boxes().count(emWal), 1) << boxes().toStdString();
  a.Pecas(1, 1).Texto = "gravada";
  ASSERT_TRUE(editor.sendTo(caption::ScriptManager, MSG_GRAVA_AULA, a.Monta_TextoAula()));
  EXPECT_EQ(queryRows(in.ruvoMdb(), "SELECT SP_Texto FROM SP_SubPecas WHERE AU_Cod = 103"),
            QStringList{"gravada"});
  closeManager();
  EXPECT_EQ(boxes().count(emWal), 1) << boxes().toStdString();
  EXPECT_FALSE(QFile::exists(in.ruvoMdb() + "-wal"));
}

// A script asked for while another program holds the lesson database in WAL
// cannot start (its first lesson cannot be read): said once, and started by
// itself once the database is let go, with no second ask; its run is logged.
TEST_F(ManagerProcess, AScriptStartRefusedWhileTheLessonsAreHeldStartsOnceLetGo) {
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,E;;;0"});
  start({"/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));
  sqlite3* outro = nullptr;
  ASSERT_EQ(sqlite3_open_v2(in.ruvoMdb().toUtf8().constData(), &outro, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(outro, "PRAGMA journal_mode=WAL; SELECT count(*) FROM AU_Aulas", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  tavelo::test::FakeHub runner(QStringLiteral("Tavelo | teste"));
  ASSERT_TRUE(runner.sendTo(caption::ScriptManager, MSG_EXECUTA_ROTEIRO, "40"));
  ASSERT_TRUE(waitFor([&] { return boxes().contains("modo WAL"); }, 20000)) << boxes().toStdString();
  // Tried again meanwhile (every two seconds), said once, nothing sent.
  waitFor([] { return false; }, 5000);
  EXPECT_EQ(boxes().count("modo WAL"), 1) << boxes().toStdString();
  EXPECT_TRUE(received("2060").isEmpty());
  sqlite3_close(outro);
  ASSERT_TRUE(waitFor([&] { return logRows().size() == 1; }, 30000)) << boxes().toStdString();
  EXPECT_EQ(logRows(), QStringList{"12\t3\t40\t1,A;;;0:2,A;;;0:3,E;;;0:"});
  EXPECT_EQ(received("2060").size(), 3);
  closeManager();
}

// Another program holds the pupils' database's write lock while two runs of a
// script end: the manager goes on taking messages meanwhile (both runs and a
// list request are done before the lock goes), keeps the runs, and writes each
// once, in order, when the lock is free; one box says they wait.
TEST_F(ManagerProcess, ALockedPupilsDatabaseKeepsTheRunsAndWritesThemOnce) {
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,E;;;0", "2069 4,E;;;0", "2069 5,A;;;0", "2069 6,A;;;0"});
  start({"/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));

  QProcess lock;
  const QString locked = dir.filePath("locked");
  lock.setProcessChannelMode(QProcess::ForwardedChannels);
  lock.start(buildFolder("TAVELO_TEST_BIN_DIR", QString()) + "/db_lock",
             {in.cadastrosMdb(), "120000", locked});
  ASSERT_TRUE(waitFor([&] { return QFile::exists(locked); }, 20000)) << "the lock was not taken";

  tavelo::test::FakeHub runner(QStringLiteral("Tavelo | teste"));
  ASSERT_TRUE(runner.sendTo(caption::ScriptManager, MSG_EXECUTA_ROTEIRO, "40"));
  ASSERT_TRUE(waitFor([&] { return received("SENT").size() == 3; }, 30000)) << boxes().toStdString();
  ASSERT_TRUE(runner.sendTo(caption::ScriptManager, MSG_EXECUTA_ROTEIRO, "40"));
  ASSERT_TRUE(waitFor([&] { return received("SENT").size() == 6; }, 30000)) << boxes().toStdString();
  EXPECT_TRUE(runner.sendTo(caption::ScriptManager, 2089, "EX"));
  EXPECT_EQ(runner.texts(2089).size(), 1);
  EXPECT_EQ(lock.state(), QProcess::Running) << "the manager's handlers waited for the lock";
  EXPECT_TRUE(logRows().isEmpty());
  // The lock goes once the manager has said that the runs wait.
  EXPECT_TRUE(waitFor([&] { return boxes().contains("ainda não foram gravadas"); }, 40000))
      << boxes().toStdString();
  QFile::remove(locked);
  ASSERT_TRUE(lock.waitForFinished(60000));
  EXPECT_EQ(lock.exitCode(), 0);
  const QStringList both{"12\t3\t40\t1,A;;;0:2,A;;;0:3,E;;;0:", "12\t3\t40\t4,E;;;0:5,A;;;0:6,A;;;0:"};
  ASSERT_TRUE(waitFor([&] { return logRows().size() >= 2; }, 30000)) << boxes().toStdString();
  EXPECT_EQ(queryRows(in.cadastrosMdb(),
                      "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod"),
            both);
  closeManager();
  EXPECT_EQ(logRows(), both) << "a run was written twice";
  EXPECT_EQ(boxes().count("ainda não foram gravadas"), 1) << boxes().toStdString();
}

// On a virtual display, as a teacher sees it: the pupils' database refuses
// every run (a full disk). The notice that says so comes up without holding
// the manager: a second run of the script is walked while it is on the
// screen, and its button closes it. Once the disk takes them again, both runs
// are written, once each.
TEST_F(ManagerProcess, OnScreenTheAnswersNoticeHoldsNoRunAndGoesWithItsButton) {
  if (!tavelo::test::requireOrSkip(QStringList{"Xvfb", "xdotool", "xwininfo"})) return;
  tavelo::test::VirtualDisplay screen;
  ASSERT_FALSE(screen.display().isEmpty()) << "the virtual display did not start";
  const tavelo::test::Xdo xdo(screen.display());
  const QString recusa =
      "CREATE TRIGGER disco_cheio BEFORE INSERT ON LG_LogAulas BEGIN SELECT RAISE(ABORT, 'disco cheio'); END";
  QString error;
  ASSERT_TRUE(runSql(in.cadastrosMdb(), {recusa}, &error)) << error.toStdString();
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,E;;;0", "2069 4,E;;;0", "2069 5,A;;;0", "2069 6,A;;;0"});
  // Drawn on the screen: no log of boxes.
  start({"/ALU:12", "/CLASSE:3"},
        {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + screen.display(), "TAVELO_MSGBOX_LOG="});
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));

  tavelo::test::FakeHub runner(QStringLiteral("Tavelo | teste"));
  ASSERT_TRUE(runner.sendTo(caption::ScriptManager, MSG_EXECUTA_ROTEIRO, "40"));
  ASSERT_TRUE(waitFor([&] { return received("SENT").size() == 3; }, 30000));
  const QString notice = xdo.waitForWindow("^Kestal$", 30000);
  ASSERT_FALSE(notice.isEmpty()) << "no notice came up";

  // With the notice up, the next run is walked to its end.
  ASSERT_TRUE(runner.sendTo(caption::ScriptManager, MSG_EXECUTA_ROTEIRO, "40"));
  ASSERT_TRUE(waitFor([&] { return received("SENT").size() == 6; }, 30000));
  EXPECT_TRUE(runner.sendTo(caption::ScriptManager, 2089, "EX"));
  EXPECT_EQ(runner.texts(2089).size(), 1);
  EXPECT_EQ(xdo.window("^Kestal$"), notice) << "the notice went away by itself";
  // The lesson window put on top for the second run does not hide it.
  const QString player = xdo.window("^" + caption::Player + "$");
  ASSERT_FALSE(player.isEmpty());
  EXPECT_TRUE(waitFor(
      [&] {
        const QList<quint64> stack = stackFromTheTop(screen.display());
        const qsizetype above = stack.indexOf(notice.toULongLong()),
                        below = stack.indexOf(player.toULongLong());
        return above >= 0 && below >= 0 && above < below;
      },
      5000))
      << "the notice sits behind the lesson window";
  const QImage shown = tavelo::test::waitForPaintedWindow(screen.display(), notice);
  EXPECT_GT(tavelo::test::colourCount(shown), 2) << "the notice shows nothing";
  EXPECT_FALSE(tavelo::test::saveScreenshot(screen.display(), "manager_answers_notice").isEmpty());
  EXPECT_TRUE(logRows().isEmpty());

  xdo.key(notice, {"Return"});
  EXPECT_TRUE(waitFor([&] { return xdo.window("^Kestal$").isEmpty(); }, 20000)) << "the button left it up";

  ASSERT_TRUE(runSql(in.cadastrosMdb(), {"DROP TRIGGER disco_cheio"}, &error)) << error.toStdString();
  const QStringList both{"12\t3\t40\t1,A;;;0:2,A;;;0:3,E;;;0:", "12\t3\t40\t4,E;;;0:5,A;;;0:6,A;;;0:"};
  ASSERT_TRUE(waitFor([&] { return logRows().size() >= 2; }, 30000));
  closeManager();
  EXPECT_EQ(queryRows(in.cadastrosMdb(),
                      "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod"),
            both);
}

// The pupils' database refuses the run until the manager closes: its answers
// are not lost with it. They are kept on this machine (said once, at the
// close) and written at the manager's next start, once.
TEST_F(ManagerProcess, AnswersItCouldNotWriteAreKeptOnThisMachineAndWrittenAtItsNextStart) {
  const QString recusa =
      "CREATE TRIGGER disco_cheio BEFORE INSERT ON LG_LogAulas BEGIN SELECT RAISE(ABORT, 'disco cheio'); END";
  QString error;
  ASSERT_TRUE(runSql(in.cadastrosMdb(), {recusa}, &error)) << error.toStdString();
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,E;;;0"});
  start({"/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));
  {
    tavelo::test::FakeHub runner(QStringLiteral("Tavelo | teste"));
    ASSERT_TRUE(runner.sendTo(caption::ScriptManager, MSG_EXECUTA_ROTEIRO, "40"));
    ASSERT_TRUE(waitFor([&] { return received("SENT").size() == 3; }, 30000));
  }
  closeManager();
  EXPECT_TRUE(logRows().isEmpty());
  EXPECT_FALSE(boxes().contains("se perdem")) << boxes().toStdString();
  EXPECT_EQ(boxes().count("ficam guardadas neste computador"), 1) << boxes().toStdString();

  // The database takes rows again: the next start writes the run, once.
  ASSERT_TRUE(runSql(in.cadastrosMdb(), {"DROP TRIGGER disco_cheio"}, &error)) << error.toStdString();
  start({});
  const QStringList linha{"12\t3\t40\t1,A;;;0:2,A;;;0:3,E;;;0:"};
  ASSERT_TRUE(waitFor([&] { return !logRows().isEmpty(); }, 30000)) << boxes().toStdString();
  closeManager();
  EXPECT_EQ(logRows(), linha);
  start({});
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));
  closeManager();
  EXPECT_EQ(logRows(), linha) << "written once";
  EXPECT_EQ(boxes().count("ficam guardadas neste computador"), 1) << boxes().toStdString();
}

// The manager starts while another program holds the pupils' database's
// write lock, the file one version behind so that opening it must upgrade it
// under that lock: the manager answers its messages at once, runs a script
// meanwhile, and writes its answers once when the lock goes; no box claims the
// configuration is wrong.
TEST_F(ManagerProcess, StartingWhileThePupilsDatabaseIsLockedAnswersAndWritesTheRunOnce) {
  QString error;
  ASSERT_TRUE(runSql(in.cadastrosMdb(), {"PRAGMA user_version = 0"}, &error)) << error.toStdString();
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,E;;;0"});
  QProcess lock;
  const QString locked = dir.filePath("locked");
  lock.setProcessChannelMode(QProcess::ForwardedChannels);
  lock.start(buildFolder("TAVELO_TEST_BIN_DIR", QString()) + "/db_lock",
             {in.cadastrosMdb(), "120000", locked});
  ASSERT_TRUE(waitFor([&] { return QFile::exists(locked); }, 20000)) << "the lock was not taken";

  start({"/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));
  tavelo::test::FakeHub runner(QStringLiteral("Tavelo | teste"));
  // Well before the test lets the lock go: the start did not sit out the lock's wait.
  QElapsedTimer answered;
  answered.start();
  EXPECT_TRUE(runner.sendTo(caption::ScriptManager, 2089, "EX"));
  EXPECT_EQ(runner.texts(2089).size(), 1);
  ASSERT_TRUE(runner.sendTo(caption::ScriptManager, MSG_EXECUTA_ROTEIRO, "40"));
  ASSERT_TRUE(waitFor([&] { return received("SENT").size() == 3; }, 20000)) << boxes().toStdString();
  EXPECT_LT(answered.elapsed(), 15000) << "a message waited for the lock";
  EXPECT_EQ(lock.state(), QProcess::Running);
  EXPECT_TRUE(logRows().isEmpty());

  QFile::remove(locked);  // the lock goes
  ASSERT_TRUE(lock.waitForFinished(60000));
  EXPECT_EQ(lock.exitCode(), 0);
  const QStringList one{"12\t3\t40\t1,A;;;0:2,A;;;0:3,E;;;0:"};
  ASSERT_TRUE(waitFor([&] { return logRows().size() >= 1; }, 40000)) << boxes().toStdString();
  closeManager();
  EXPECT_EQ(logRows(), one) << "the run was lost or written twice";
  EXPECT_EQ(queryRows(in.cadastrosMdb(), "PRAGMA user_version"), QStringList{"1"});
  EXPECT_FALSE(boxes().contains("Erro no arquivo de Configuração")) << boxes().toStdString();
}

// The manager runs its script for the pupil of its command line, so that the
// pupils' database is first opened when the run ends, inside the answer to the
// player's last report; another program holds it then: in WAL, its write lock,
// or a newer version of the suite's. The player has its answer at once, the
// run is in this machine's file before anything is said, and what is said is
// a notice that holds nothing, once, naming the cause; the manager then ends
// by the system's signal or is killed with the notice up. Once the database
// is let go, the next start writes the run exactly once.
struct Primeira {
  const char* name;
  const char* como;  // "wal", "lock" or "nova"
  int sinal;
};

void PrintTo(const Primeira& p, std::ostream* os) { *os << p.name; }

class FirstOpeningRefused : public ManagerProcess, public ::testing::WithParamInterface<Primeira> {};

TEST_P(FirstOpeningRefused, TheRunIsKeptBeforeAnythingIsSaidAndWrittenOnceLater) {
  const Primeira c = GetParam();
  const QString guardadas = in.sysDir + "/Tavelo2001/RespostasGuardadas.json";
  const QString one = "12\t3\t40\t1,A;;;0:2,A;;;0:3,E;;;0:";
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,E;;;0"});
  sqlite3* wal = nullptr;
  QProcess lock;
  const QString locked = dir.filePath("locked");
  if (QLatin1String(c.como) == QLatin1String("wal")) {
    ASSERT_EQ(sqlite3_open_v2(in.cadastrosMdb().toUtf8().constData(), &wal, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(wal, "PRAGMA journal_mode=WAL; SELECT count(*) FROM LG_LogAulas", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
  } else if (QLatin1String(c.como) == QLatin1String("lock")) {
    lock.setProcessChannelMode(QProcess::ForwardedChannels);
    lock.start(buildFolder("TAVELO_TEST_BIN_DIR", QString()) + "/db_lock",
               {in.cadastrosMdb(), "120000", locked});
    ASSERT_TRUE(waitFor([&] { return QFile::exists(locked); }, 20000)) << "the lock was not taken";
  } else {
    ASSERT_TRUE(runSql(in.cadastrosMdb(), {"PRAGMA user_version = 99"}));
  }

  QElapsedTimer answered;
  answered.start();
  start({"/ROT:40", "/ALU:12", "/CLASSE:3"});
  // The player's three reports were answered, the last one with the run in the file.
  ASSERT_TRUE(waitFor([&] { return received("SENT").size() == 3; }, 30000)) << boxes().toStdString();
  EXPECT_LT(answered.elapsed(), 20000) << "a report waited on the register";
  ASSERT_TRUE(waitFor([&] { return QFile::exists(guardadas); }, 5000));
  // What is said is a notice (it holds nothing), once, with its cause.
  ASSERT_TRUE(waitFor([&] { return boxes().contains("ainda não foram gravadas"); }, 30000))
      << boxes().toStdString();
  const QString ditas = boxes();
  // Each box's line starts with its title and style (its text may go on over lines).
  static const QRegularExpression caixa(QStringLiteral("^[^\t\n]*\t(\\d+)\t"),
                                        QRegularExpression::MultilineOption);
  for (auto it = caixa.globalMatch(ditas); it.hasNext();) {
    const auto m = it.next();
    EXPECT_NE(m.captured(1).toInt() & vbAviso, 0) << "a box, not a notice: " << ditas.toStdString();
  }
  EXPECT_FALSE(ditas.contains("Erro no arquivo de Configuração")) << ditas.toStdString();
  EXPECT_FALSE(ditas.contains("abra de novo"))
      << "the manager tries again by itself: " << ditas.toStdString();
  if (QLatin1String(c.como) == QLatin1String("wal")) {
    EXPECT_TRUE(ditas.contains("modo WAL")) << ditas.toStdString();
  }
  if (QLatin1String(c.como) == QLatin1String("nova")) {
    EXPECT_TRUE(ditas.contains("99")) << ditas.toStdString();
  }
  // Tried again every two seconds, said once.
  waitFor([] { return false; }, 5000);
  EXPECT_EQ(boxes().count("ainda não foram gravadas"), 1) << boxes().toStdString();

  // The session ends (or the manager is killed) with the notice up.
  ::kill(pid_t(manager.processId()), c.sinal);
  ASSERT_TRUE(manager.waitForFinished(60000)) << boxes().toStdString();
  if (c.sinal == SIGTERM) {
    EXPECT_EQ(manager.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(manager.exitCode(), 0);
  }
  EXPECT_TRUE(logRows().isEmpty());
  ASSERT_TRUE(QFile::exists(guardadas)) << "the run is kept on this machine";
  if (const qint32 player = findWindow(caption::Player, 2)) {
    QWidget test;
    (void)ModKestal::SendCopyData(player, ModKestal::handleOf(&test), MSG_ENCERRA, QString());
  }
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::Player, 2) == 0; }));

  // Let go: the next start writes it once.
  sqlite3_close(wal);
  if (lock.state() != QProcess::NotRunning) {
    QFile::remove(locked);
    ASSERT_TRUE(lock.waitForFinished(60000));
  }
  if (QLatin1String(c.como) == QLatin1String("nova")) {
    ASSERT_TRUE(runSql(in.cadastrosMdb(), {"PRAGMA user_version = 1"}));
  }
  writePlan({});
  start({});
  ASSERT_TRUE(waitFor([&] { return !QFile::exists(guardadas); }, 30000)) << boxes().toStdString();
  closeManager();
  EXPECT_EQ(logRows(), QStringList{one});
}

INSTANTIATE_TEST_SUITE_P(Casos, FirstOpeningRefused,
                         ::testing::Values(Primeira{"WalThenSignal", "wal", SIGTERM},
                                           Primeira{"WalThenKill", "wal", SIGKILL},
                                           Primeira{"LockedThenSignal", "lock", SIGTERM},
                                           Primeira{"LockedThenKill", "lock", SIGKILL},
                                           Primeira{"NewerThenSignal", "nova", SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

// The manager killed (SIGKILL, nothing tidied) in the middle of a 2119 save,
// before and after its commit: both databases open whole at the next start,
// the lesson is wholly the old one or wholly the new one, and the next save works.
TEST_F(ManagerProcess, KilledInTheMiddleOfASaveLeavesTheOldLessonOrTheNew) {
  const QString pecas =
      "SELECT SP_SeqPeca, SP_SeqSubPeca, SP_Texto, SP_Identificador FROM SP_SubPecas "
      "WHERE AU_Cod = 103 ORDER BY SP_SeqPeca, SP_SeqSubPeca";
  const QString modos =
      "SELECT SM_Sequencia, MD_Cod FROM SM_SubModos WHERE AU_Cod = 103 ORDER BY SM_Sequencia";
  const QStringList pecasAntes = queryRows(in.ruvoMdb(), pecas), modosAntes = queryRows(in.ruvoMdb(), modos);
  tavelo::test::FakeHub editor(caption::LessonEditor);
  // The lesson as the manager gives it, with the piece's text and value and the mode changed.
  auto edited = [&](const QString& texto, int modo) {
    editor.clear();
    EXPECT_TRUE(editor.sendTo(caption::ScriptManager, MSG_PEDE_AULA, "103"));
    lesson::Aula a;
    QString dado = editor.texts(MSG_PEDE_AULA).value(0);
    EXPECT_TRUE(a.Le_TextoAula(dado).accepted);
    a.Pecas(1, 1).Texto = texto;
    a.Pecas(1, 1).Valor = modo;
    a.Modos(1).CodModo = modo;
    return a.Monta_TextoAula();
  };
  auto whole = [&] {
    for (const QString& db : {in.ruvoMdb(), in.cadastrosMdb()})
      EXPECT_EQ(queryRows(db, "PRAGMA integrity_check"), QStringList{"ok"}) << db.toStdString();
  };
  struct Case {
    const char* point;
    bool stored;
  };
  int modo = 5;
  for (const Case& c : {Case{"before-commit", false}, Case{"after-commit", true}}) {
    SCOPED_TRACE(c.point);
    const QStringList pecasAgora = queryRows(in.ruvoMdb(), pecas),
                      modosAgora = queryRows(in.ruvoMdb(), modos);
    start({"/EDITA"}, {QStringLiteral("TAVELO_CRASH_AT=") + c.point});
    ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));
    ++modo;
    const QString texto = edited(QString::fromLatin1(c.point), modo);
    EXPECT_FALSE(editor.sendTo(caption::ScriptManager, MSG_GRAVA_AULA, texto))
        << "no answer from a dead manager";
    ASSERT_TRUE(manager.waitForFinished(30000));
    EXPECT_EQ(manager.exitStatus(), QProcess::CrashExit);
    whole();
    if (c.stored) {
      EXPECT_EQ(queryRows(in.ruvoMdb(), pecas).value(0), QString("1\t1\t%1\t%2").arg(c.point).arg(modo));
      EXPECT_EQ(queryRows(in.ruvoMdb(), modos).value(0), QString("1\t%1").arg(modo));
    } else {
      EXPECT_EQ(queryRows(in.ruvoMdb(), pecas), pecasAgora);
      EXPECT_EQ(queryRows(in.ruvoMdb(), modos), modosAgora);
    }
  }
  EXPECT_NE(queryRows(in.ruvoMdb(), pecas), pecasAntes);

  // The next start opens both databases without a word, and its save is stored.
  start({"/EDITA"});
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));
  EXPECT_TRUE(editor.sendTo(caption::ScriptManager, MSG_GRAVA_AULA, edited("depois", 9)));
  EXPECT_EQ(queryRows(in.ruvoMdb(), pecas).value(0), "1\t1\tdepois\t9");
  EXPECT_EQ(queryRows(in.ruvoMdb(), modos).value(0), "1\t9");
  closeManager();
  whole();
  EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
}

// The manager killed while it writes a run's answer log row, after and before
// the commit: no half row (none, or the whole one, once), the pupils' database
// opens whole at the next start; the run killed before its commit is still on
// this machine (it went there before the database was written), and the next
// start writes it once, before the next run's row.
TEST_F(ManagerProcess, KilledWhileItWritesTheAnswerLog) {
  const QString run1 = "12\t3\t40\t1,A;;;0:2,A;;;0:3,A;;;0:", run2 = "12\t3\t40\t4,A;;;0:5,A;;;0:6,A;;;0:",
                run3 = "12\t3\t40\t7,E;;;0:8,E;;;0:9,E;;;0:";
  struct Case {
    const char* point;
    QStringList plan;
    QStringList rows;
  };
  for (const Case& c : {Case{"after-commit", {"2069 4,A;;;0", "2069 5,A;;;0", "2069 6,A;;;0"}, {run2}},
                        Case{"before-commit", {"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,A;;;0"}, {run2}}}) {
    SCOPED_TRACE(c.point);
    // Each start has a player of its own, answering from its own plan.
    writePlan(c.plan);
    start({"/ROT:40", "/ALU:12", "/CLASSE:3"}, {QStringLiteral("TAVELO_CRASH_AT=") + c.point});
    ASSERT_TRUE(manager.waitForFinished(60000)) << boxes().toStdString();
    EXPECT_EQ(manager.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(queryRows(in.cadastrosMdb(), "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(logRows(), c.rows);
    // The killed manager's player is told to end, as its hub would: whether
    // the next manager would still find it depends on how fast that one
    // starts, so the next start always launches its own.
    if (const qint32 player = findWindow(caption::Player, 2)) {
      QWidget test;
      // Unchecked: it may be ending on its own already; the wait below is the check.
      (void)ModKestal::SendCopyData(player, ModKestal::handleOf(&test), MSG_ENCERRA, QString());
    }
    ASSERT_TRUE(waitFor([&] { return findWindow(caption::Player, 2) == 0; }));
  }
  writePlan({"2069 7,E;;;0", "2069 8,E;;;0", "2069 9,E;;;0"});
  start({"/ROT:40", "/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(waitFor([&] { return logRows().size() == 3; })) << boxes().toStdString();
  EXPECT_EQ(queryRows(in.cadastrosMdb(),
                      "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod"),
            (QStringList{run2, run1, run3}));
  closeManager();
  EXPECT_EQ(received("ARGS").size(), 3) << "one player per start";
  EXPECT_EQ(queryRows(in.cadastrosMdb(), "PRAGMA integrity_check"), QStringList{"ok"});
  EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
}

// On a virtual display, as a teacher sees it: a start whose pupils' database
// another program holds in WAL says so in a notice, which holds nothing. The
// answers kept on this machine stay in its file all that time: the manager
// killed with the notice up loses none, and the next start, the database let
// go, writes them once.
TEST_F(ManagerProcess, KilledWithTheNoticeOfARefusedStartUpTheKeptAnswersStayInTheFile) {
  if (!tavelo::test::requireOrSkip(QStringList{"Xvfb", "xdotool", "xwininfo"})) return;
  const QString arquivo = in.sysDir + "/Tavelo2001/RespostasGuardadas.json";
  const LogRun guardada{12, 3, 40, "1,A;;;0:", QDateTime(QDate(2024, 5, 6), QTime(10, 1))};
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(keptRunsText({{bancoDasGuardadas(in.cadastrosMdb()), guardada, "k1"}}));
  }
  const auto noArquivo = [&] {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return qsizetype(0);
    return readKeptRuns(f.readAll()).value_or(QList<KeptRun>()).size();
  };
  struct OutroPrograma {
    sqlite3* h = nullptr;
    ~OutroPrograma() { sqlite3_close(h); }
  };
  auto outro = std::make_unique<OutroPrograma>();
  ASSERT_EQ(
      sqlite3_open_v2(in.cadastrosMdb().toUtf8().constData(), &outro->h, SQLITE_OPEN_READWRITE, nullptr),
      SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(outro->h, "PRAGMA journal_mode=WAL; SELECT count(*) FROM LG_LogAulas", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  {
    tavelo::test::VirtualDisplay screen;
    ASSERT_FALSE(screen.display().isEmpty()) << "the virtual display did not start";
    const tavelo::test::Xdo xdo(screen.display());
    start({}, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + screen.display(), "TAVELO_MSGBOX_LOG="});
    const QString box = xdo.waitForWindow("^Kestal$", 30000);
    ASSERT_FALSE(box.isEmpty()) << "no notice came up";
    EXPECT_EQ(noArquivo(), 1) << "the kept answers left the file while the notice is up";
    // The manager answers meanwhile: the notice holds nothing.
    tavelo::test::FakeHub runner(QStringLiteral("Tavelo | teste"));
    EXPECT_TRUE(runner.sendTo(caption::ScriptManager, 2089, "EX"));
    EXPECT_EQ(runner.texts(2089).size(), 1);
    manager.kill();
    ASSERT_TRUE(manager.waitForFinished(30000));
  }
  EXPECT_EQ(noArquivo(), 1);
  outro.reset();
  start({});
  ASSERT_TRUE(waitFor([&] { return !QFile::exists(arquivo); }, 30000)) << boxes().toStdString();
  closeManager();
  EXPECT_EQ(logRows(), QStringList{"12\t3\t40\t1,A;;;0:"});
}

// How the pupils' database refuses: held in WAL by another program, its
// folder away, or its folder there and empty (a share not mounted).
enum class ComoRecusa { HeldInWal, FolderAway, FolderEmpty };

struct Recusa {
  const char* name;
  ComoRecusa como;
};

void PrintTo(const Recusa& r, std::ostream* os) { *os << r.name; }

// The manager's answers kept on this machine (RespostasGuardadas.json) while
// the pupils' database refuses them, in an installation whose pupils' folder
// is its own, configured with the file's name in another letter case
// ("Cadastros.mdb" for CADASTROS.MDB).
class KeptAnswers : public ManagerProcess, public ::testing::WithParamInterface<Recusa> {
 protected:
  void SetUp() override {
    ManagerProcess::SetUp();
    if (HasFatalFailure()) return;
    pasta = dir.filePath("alunos");
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(QFile::rename(in.cadastrosMdb(), cadastros()));
    QFile cfg(in.cfgFile);
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write(QStringLiteral("RUVO_MDB=%1\r\nRUVO_CAD=%2\r\nRUVO_EXE=%3\r\nRUVO_MM=%1\r\n")
                  .arg(in.dataDir, pasta, in.binDir)
                  .toUtf8());
    cfg.close();
    ASSERT_TRUE(QFile::copy(cadastros(), dir.filePath("vazio.mdb")));
  }
  void TearDown() override {
    ManagerProcess::TearDown();
    outro.reset();
  }

  QString cadastros() const { return pasta + "/CADASTROS.MDB"; }
  QString guardadas() const { return in.sysDir + "/Tavelo2001/RespostasGuardadas.json"; }
  QList<LogRun> noArquivo() const {
    QFile f(guardadas());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<LogRun> runs;
    for (const KeptRun& k : readKeptRuns(f.readAll()).value_or(QList<KeptRun>())) runs << k.run;
    return runs;
  }
  QStringList linhas() const {
    return queryRows(cadastros(),
                     "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod");
  }
  // The pupils' database as it was laid out, with no row.
  void vazio() {
    QFile::remove(cadastros());
    ASSERT_TRUE(QFile::copy(dir.filePath("vazio.mdb"), cadastros()));
  }

  void recusa() {
    if (GetParam().como == ComoRecusa::FolderAway) {
      ASSERT_TRUE(QDir().rename(pasta, pasta + ".longe"));
      return;
    }
    if (GetParam().como == ComoRecusa::FolderEmpty) {
      ASSERT_TRUE(QFile::rename(cadastros(), dir.filePath("CADASTROS.longe")));
      return;
    }
    outro = std::make_unique<OutroPrograma>();
    ASSERT_EQ(sqlite3_open_v2(cadastros().toUtf8().constData(), &outro->h, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(outro->h, "PRAGMA journal_mode=WAL; SELECT count(*) FROM LG_LogAulas", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
  }
  void solta() {
    if (GetParam().como == ComoRecusa::FolderAway) {
      if (!QFileInfo::exists(pasta)) {
        ASSERT_TRUE(QDir().rename(pasta + ".longe", pasta));
      }
      return;
    }
    if (GetParam().como == ComoRecusa::FolderEmpty) {
      if (QFileInfo::exists(dir.filePath("CADASTROS.longe"))) {
        // Nothing was made where the share holds the database meanwhile.
        EXPECT_TRUE(QDir(pasta).isEmpty()) << QDir(pasta).entryList(QDir::Files).join(", ").toStdString();
        for (const QString& f : QDir(pasta).entryList(QDir::Files)) QFile::remove(pasta + "/" + f);
        ASSERT_TRUE(QFile::rename(dir.filePath("CADASTROS.longe"), cadastros()));
      }
      return;
    }
    outro.reset();
  }

  // Pupil 12 of class 3 runs script 40 to its end (the lesson runner asks
  // for it); the player answers from the plan.
  void umaExecucao(int lessonsBefore) {
    tavelo::test::FakeHub runner(QStringLiteral("Tavelo | teste"));
    ASSERT_TRUE(runner.sendTo(caption::ScriptManager, MSG_EXECUTA_ROTEIRO, "40"));
    ASSERT_TRUE(waitFor([&] { return received("SENT").size() == lessonsBefore + 3; }, 30000))
        << boxes().toStdString();
  }
  // The player of a manager that died is told to end, as its hub would.
  void semPlayer() {
    if (const qint32 player = findWindow(caption::Player, 2)) {
      QWidget test;
      // Unchecked: it may be ending on its own already; the wait below is the check.
      (void)ModKestal::SendCopyData(player, ModKestal::handleOf(&test), MSG_ENCERRA, QString());
    }
    ASSERT_TRUE(waitFor([&] { return findWindow(caption::Player, 2) == 0; }));
  }
  void morreu() {
    // It may have died while the test waited for something else, its end
    // handled then: a wait for an end already seen answers false.
    ASSERT_TRUE(manager.state() == QProcess::NotRunning || manager.waitForFinished(60000))
        << boxes().toStdString();
    EXPECT_EQ(manager.exitStatus(), QProcess::CrashExit);
    semPlayer();
  }
  // A start with the database taking rows: the kept runs are written and
  // leave the file; the rows are the oracle's.
  void proximoInicio() {
    start({});
    ASSERT_TRUE(waitFor([&] { return !QFile::exists(guardadas()); }, 30000)) << boxes().toStdString();
    closeManager();
  }

  struct OutroPrograma {
    sqlite3* h = nullptr;
    ~OutroPrograma() { sqlite3_close(h); }
  };
  std::unique_ptr<OutroPrograma> outro;
  QString pasta;
  const QString run1 = "12\t3\t40\t1,A;;;0:2,A;;;0:3,E;;;0:";
  const QString run2 = "12\t3\t40\t4,E;;;0:5,A;;;0:6,A;;;0:";
};

// Two runs kept while the database refused them, then a start once it takes
// rows again, killed (SIGKILL, nothing tidied: the suite's power cut) before
// and after each kept run's commit: the database opens whole, the runs not
// yet committed are still in the file, and the next start writes each run
// exactly once, in order.
TEST_P(KeptAnswers, AStartKilledAtEachStepOfWritingThemWritesEachOnce) {
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,E;;;0", "2069 4,E;;;0", "2069 5,A;;;0", "2069 6,A;;;0"});
  recusa();
  if (HasFatalFailure()) return;
  start({"/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));
  umaExecucao(0);
  umaExecucao(3);
  ASSERT_TRUE(waitFor([&] { return noArquivo().size() == 2; }, 30000)) << boxes().toStdString();
  // Killed with the runs in the file: they are there, not in a close that never came.
  manager.kill();
  morreu();
  // A start while the database still refuses them, killed with its box up: they stay in the file.
  QFile::remove(in.msgLog);
  start({});
  ASSERT_TRUE(waitFor([&] { return !boxes().isEmpty(); }, 30000));
  manager.kill();
  morreu();
  EXPECT_EQ(noArquivo().size(), 2);
  solta();
  const QString copia = dir.filePath("guardadas.json");
  ASSERT_TRUE(QFile::copy(guardadas(), copia));
  ASSERT_TRUE(QFile::copy(cadastros(), dir.filePath("recusado.mdb")));
  struct Passo {
    const char* crash;
    QStringList rows;  // committed when it dies
    qsizetype kept;    // still in the file then
  };
  for (const Passo& p : {Passo{"before-commit#1", {}, 2}, Passo{"after-commit#1", {run1}, 2},
                         Passo{"before-commit#2", {run1}, 1}, Passo{"after-commit#2", {run1, run2}, 1}}) {
    SCOPED_TRACE(p.crash);
    QFile::remove(cadastros());
    ASSERT_TRUE(QFile::copy(dir.filePath("recusado.mdb"), cadastros()));
    QFile::remove(guardadas());
    ASSERT_TRUE(QFile::copy(copia, guardadas()));
    start({}, {QStringLiteral("TAVELO_CRASH_AT=") + p.crash});
    ASSERT_TRUE(manager.waitForFinished(60000)) << boxes().toStdString();
    EXPECT_EQ(manager.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(queryRows(cadastros(), "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(linhas(), p.rows);
    EXPECT_EQ(noArquivo().size(), p.kept) << "a run leaves the file only once its row is committed";
    proximoInicio();
    EXPECT_EQ(linhas(), (QStringList{run1, run2}));
  }
  EXPECT_FALSE(boxes().contains("se perdem")) << boxes().toStdString();
}

// A run refused during a session is in the file as soon as it is refused:
// the manager killed right then, or ended by the system (SIGTERM: it closes
// as by its menu, the run still refused), or killed before and after the commit of the retry that
// writes it once the database is let go; the next start writes it exactly once.
TEST_P(KeptAnswers, ASessionKilledAtEachStepOfARefusedRunWritesItOnce) {
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,E;;;0"});
  struct Passo {
    const char* name;
    const char* crash;  // where the manager dies (none: the system ends it)
    bool soltaAntes;    // the database is let go before it dies: the retry writes the run
    QStringList rows;   // committed when it dies
  };
  for (const Passo& p : {Passo{"KeptFiled", "kept-filed", false, {}}, Passo{"Shutdown", "", false, {}},
                         Passo{"RetryBeforeCommit", "before-commit", true, {}},
                         Passo{"RetryAfterCommit", "after-commit", true, {run1}}}) {
    SCOPED_TRACE(p.name);
    vazio();
    QFile::remove(guardadas());
    QFile::remove(logPath);
    recusa();
    if (HasFatalFailure()) return;
    start({"/ALU:12", "/CLASSE:3"}, {QStringLiteral("TAVELO_CRASH_AT=") + p.crash});
    ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));
    umaExecucao(0);
    if (QString(p.crash) == "kept-filed") {
      morreu();
    } else {
      ASSERT_TRUE(waitFor([&] { return noArquivo().size() == 1; }, 30000)) << boxes().toStdString();
      if (p.soltaAntes) {
        solta();
        morreu();
      } else {
        // The system's end: the manager closes as by its menu, the run kept.
        manager.terminate();
        ASSERT_TRUE(manager.waitForFinished(60000)) << boxes().toStdString();
        EXPECT_EQ(manager.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(manager.exitCode(), 0);
        semPlayer();
      }
    }
    EXPECT_EQ(noArquivo().size(), 1) << "the refused run is on this machine";
    solta();
    EXPECT_EQ(queryRows(cadastros(), "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(linhas(), p.rows);
    proximoInicio();
    EXPECT_EQ(linhas(), QStringList{run1});
  }
}

// Once the database is let go during the session, the retry writes the run
// without a new start; the notice while it waits and the close box name the
// cause, and the close says what happens to runs still refused.
TEST_P(KeptAnswers, ARefusedRunIsWrittenByTheRetryAndTheNoticesNameTheCause) {
  writePlan({"2069 1,A;;;0", "2069 2,A;;;0", "2069 3,E;;;0", "2069 4,E;;;0", "2069 5,A;;;0", "2069 6,A;;;0"});
  recusa();
  if (HasFatalFailure()) return;
  start({"/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 20000));
  umaExecucao(0);
  ASSERT_TRUE(waitFor([&] { return boxes().contains("ainda não foram gravadas"); }, 30000))
      << boxes().toStdString();
  solta();
  ASSERT_TRUE(waitFor([&] { return linhas() == QStringList{run1}; }, 30000)) << boxes().toStdString();
  // The run leaves the file only after its row is committed: the row can be seen first.
  EXPECT_TRUE(waitFor([&] { return !QFile::exists(guardadas()); }, 30000));
  recusa();
  if (HasFatalFailure()) return;
  umaExecucao(3);
  ASSERT_TRUE(waitFor([&] { return noArquivo().size() == 1; }, 30000)) << boxes().toStdString();
  closeManager();
  const QString ditas = boxes();
  EXPECT_EQ(ditas.count("ficam guardadas neste computador"), 1) << ditas.toStdString();
  EXPECT_FALSE(ditas.contains("não está aberto")) << ditas.toStdString();
  EXPECT_FALSE(ditas.contains("sem precisar ser aberto de novo")) << ditas.toStdString();
  if (GetParam().como == ComoRecusa::HeldInWal) {
    EXPECT_TRUE(ditas.contains("modo WAL")) << ditas.toStdString();
  } else {
    EXPECT_TRUE(ditas.contains("não foi encontrado em")) << ditas.toStdString();
  }
  solta();
  proximoInicio();
  EXPECT_EQ(linhas(), (QStringList{run1, run2}));
}

INSTANTIATE_TEST_SUITE_P(Recusas, KeptAnswers,
                         ::testing::Values(Recusa{"HeldInWal", ComoRecusa::HeldInWal},
                                           Recusa{"FolderAway", ComoRecusa::FolderAway},
                                           Recusa{"FolderEmpty", ComoRecusa::FolderEmpty}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavelo::manager::test
