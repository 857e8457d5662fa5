// The block runner over the real transport with other programs as real
// processes: the manager's fake player running a two-lesson script, and the
// real script manager (the question at start, and closing the main screen
// closing the manager); a stand-in manager receiving the register's selection.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <QComboBox>

#include "blocks/forms/f_alunos.h"
#include "blocks/forms/f_princip.h"
#include "blocks/forms/f_zududo.h"
#include "blocks/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/window_registry.h"
#include "support/peer_process.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"
#include "support/wait.h"
#include "tests/blocks/blocks_fixture.h"
#include "tests/common/pupils/registro_teste.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::blocks {
namespace {

using test::Licao;
using test::Roteiro;

// Each test gets a fresh installation whose block file holds one script, "Somas" with code 4001,
// made of two lessons, both run by the program Ruvo with the same extra field.
class RealPeers : public ::testing::Test {
 protected:
  void SetUp() override {
    // install copies build outputs here, so the block runner finds the fake player under the name
    // the test gives it.
    bin = inst.dados() + "/exe";
    inst.escreveBloco(
        "0325MAF1.kbx",
        test::textoBloco({Roteiro{"Somas",
                                  "4001",
                                  {Licao{"a", test::linhaAula(101), "Ruvo", "jogo.htm;O jogo"},
                                   Licao{"b", test::linhaAula(102), "Ruvo", "jogo.htm;O jogo"}}}}));
    // Records that the program ended; the first test waits on this after closing the main screen.
    programa.setSaida([this] { ended = true; });
  }

  void TearDown() override {
    // Only the real-manager test starts this process. A manager still running is killed and waited
    // for, so the QProcess is not destroyed while its child runs.
    if (manager.state() != QProcess::NotRunning) {
      manager.kill();
      manager.waitForFinished();
    }
  }

  // A program of the build copied into the installation's programs' folder under a name.
  void install(const QString& from, const QString& name) {
    // QFile::copy does not overwrite an existing file, so a copy left by an earlier test is
    // removed first.
    QFile::remove(bin + "/" + name);
    ASSERT_TRUE(QFile::copy(from, bin + "/" + name)) << from.toStdString();
  }

  // One row per written run, joined by tabs: pupil, class, script code and answer text. Ordering
  // by LG_Cod gives the rows in the order they were written.
  QStringList logRows() {
    return manager::test::queryRows(
        inst.cadastros(), "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod");
  }

  test::Instalacao inst;
  QString bin;
  tavelo::test::RecordingMessageBoxes boxes;
  Program programa;
  QProcess manager;
  bool ended = false;
};

TEST_F(RealPeers, TwoLessonScriptThroughTheFakePlayer) {
  // The fake player goes in under the name ruvo; the log and plan paths reach it through the
  // environment it inherits from this process.
  install(manager::test::buildFolder("TAVELO_TEST_BIN_DIR", QString()) + "/fake_player", "ruvo");
  const QString log = inst.path("player.log"), plan = inst.path("plan.txt");
  // Each plan line is a 2069 reply carrying one lesson's answer. The log row joins the two answers
  // with a colon, ends with another colon, and puts the subject and the script name in front.
  test::Instalacao::escreve(plan, "2069 1,A;;;1\n2069 2,E;;;0\n");
  qputenv("TAVELO_FAKE_LOG", log.toUtf8());
  qputenv("TAVELO_FAKE_PLAN", plan.toUtf8());
  ASSERT_TRUE(programa.Main("/CD /NIVEL:F1 /CFG:" + inst.cfg()));
  programa.fPrincip().ImgBloco_Click(9);
  programa.fZududo().ImgBotao_Click(1);

  // The wait is long because it covers starting a process and playing both lessons.
  ASSERT_TRUE(tavelo::test::waitFor([&] { return logRows().size() == 1; }, 60000)) << "no log row";
  EXPECT_EQ(logRows(), QStringList{"9999\t9999\t4001\tMatemática<disc>Somas<rot>1,A;;;1:2,E;;;0:"})
      << "both lessons, the last one's answer too";
  // Collects the text of each player log entry with one tag; tags are message codes written as
  // text, plus ARGS for the command line.
  auto received = [&](const QString& tag) {
    QStringList out;
    for (const auto& e : tavelo::test::readPeerLog(log))
      if (e.tag == tag) out << e.text;
    return out;
  };
  // The later checks read the log only once the single 2122 entry is there.
  ASSERT_TRUE(tavelo::test::waitFor([&] { return received("2122").size() == 1; }, 20000));
  EXPECT_EQ(received("2060"), (QStringList{test::linhaAula(101), test::linhaAula(102)}))
      << "the block's lines, unchanged";
  EXPECT_EQ(received("2123"), (QStringList{"1#jogo.htm;O jogo", "1#jogo.htm;O jogo"}));
  EXPECT_EQ(received("2122"), QStringList{"ESCONDE"});
  ASSERT_FALSE(received("ARGS").isEmpty());
  // The player is started with the configuration path and an empty /Hook: argument.
  EXPECT_EQ(received("ARGS").first(), "/cnf:" + inst.cfg() + " /Hook:");
  // The streamed prompt is only built when the expectation fails, so front() is reached only when
  // a box was shown.
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().front().prompt.toStdString();

  // Closing the main screen ends the player.
  programa.fPrincip().close();
  // The player's window disappearing shows that its process was ended by the main screen closing.
  EXPECT_TRUE(tavelo::test::waitFor([] { return findWindow(caption::Player, 2) == 0; }, 20000));
  EXPECT_TRUE(tavelo::test::waitFor([&] { return ended; }, 5000));
  // The variables are unset here so that later tests do not inherit this log and plan.
  qunsetenv("TAVELO_FAKE_LOG");
  qunsetenv("TAVELO_FAKE_PLAN");
}

// The manager runs offscreen, and its runtime folder is set to the installation's window folder,
// which is what lets findWindow in this process see its window.
TEST_F(RealPeers, TheRealManagerAsksAtStartAndClosesWithTheMainScreen) {
  const manager::test::Installation k = manager::test::makeInstallation(inst.path("kestal"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TAVELO_RUNTIME_DIR", inst.janelas());
  env.insert("TAVELO_SYSDIR", k.sysDir);
  env.insert("TAVELO_MSGBOX_LOG", k.msgLog);
  manager.setProcessEnvironment(env);
  // The manager's output goes to the test's own output.
  manager.setProcessChannelMode(QProcess::ForwardedChannels);
  manager.start(manager::test::buildFolder("TAVELO_BIN_DIR", "/../bin") + "/kestal", {"/cfg:" + k.cfgFile});
  ASSERT_TRUE(manager.waitForStarted());
  // The manager's window has to exist before Main, because the start-up question is asked only
  // when that window is found.
  ASSERT_TRUE(tavelo::test::waitFor([] { return findWindow(caption::ScriptManager, 2) != 0; }, 30000));

  // No: the block runner does not start.
  boxes.setNextAnswer(vbNo);
  {
    // The refused program lives in its own scope, so it is destroyed before the accepted one
    // starts.
    Program recusado;
    EXPECT_FALSE(recusado.Main("/CD /NIVEL:F1 /CFG:" + inst.cfg()));
    // Exactly one box is expected, the question, and no block runner window is left after a No.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(findWindow(caption::BlockRunnerPrefix, 0), 0);
  }
  // Yes: it runs beside the manager, and closing its main screen closes the manager.
  boxes.setNextAnswer(vbYes);
  ASSERT_TRUE(programa.Main("/CD /NIVEL:F1 /CFG:" + inst.cfg()));
  EXPECT_NE(findWindow(caption::BlockRunnerPrefix, 0), 0);
  programa.fPrincip().close();
  // Closing the block runner's main screen has to end the manager process within 30 seconds.
  EXPECT_TRUE(manager.waitForFinished(30000)) << "the manager did not close";
  EXPECT_EQ(findWindow(caption::BlockRunnerPrefix, 0), 0);
}

TEST_F(RealPeers, TheRegistersSelectionReachesTheManager) {
  tavelo::test::PlayerSandbox box;
  tavelo::test::PeerProcess gerente(box, caption::ScriptManager);
  ASSERT_TRUE(gerente.started());
  boxes.setNextAnswer(vbYes);  // the manager's window is there: go on
  ASSERT_TRUE(programa.Main("/CD /NIVEL:F1 /ESCOLA: /CFG:" + inst.cfg()));
  FAlunos& f = programa.fAlunos();
  // The pupil is created in class 9999, which the class combo box is then set to by its data.
  const qint32 ana = pupils::teste::novoAluno(f.registro(), "Ana", 9999);
  ASSERT_GT(ana, 0);
  f.CmdAluno_Click(2);
  f.CmbClasse()->setCurrentIndex(f.CmbClasse()->findData(9999));
  // The class is chosen by hand here, because setting the index does not trigger it; this fills
  // the pupil list before the pupil is picked.
  f.CmbClasse_Escolhida();
  f.CmbAluno()->setCurrentIndex(f.CmbAluno()->findData(ana));
  f.CmdSelecionar_Click();
  // MSG_CLASSE is waited for because it is the second message sent; once it has arrived, both are
  // there.
  ASSERT_TRUE(gerente.waitFor(MSG_CLASSE));
  EXPECT_EQ(gerente.texts(MSG_ALUNO), QStringList{QString::number(ana)});
  EXPECT_EQ(gerente.texts(MSG_CLASSE), QStringList{"9999"});
  const QList<tavelo::test::HubMessage> m = gerente.messages();
  // Exactly two messages; a repeated pupil or class message would fail here.
  ASSERT_EQ(m.size(), 2);
  EXPECT_EQ(m[0].code, MSG_ALUNO) << "the pupil first, then the class";
  EXPECT_EQ(m[0].wParam, programa.janela()) << "sent from the block runner's hooked window";
}

// Another program holds the pupils' database's write lock while the script is
// run twice: the block runner goes on (both runs end before the
// lock goes), says once that the answers wait, and writes each run once, in
// order, when the lock is free.
TEST_F(RealPeers, ALockedPupilsDatabaseKeepsTheRunsAndWritesThemOnce) {
  install(manager::test::buildFolder("TAVELO_TEST_BIN_DIR", QString()) + "/fake_player", "ruvo");
  const QString log = inst.path("player.log"), plan = inst.path("plan.txt");
  // Four replies, two lessons for each of the two runs.
  test::Instalacao::escreve(plan, "2069 1,A;;;1\n2069 2,E;;;0\n2069 3,A;;;1\n2069 4,E;;;0\n");
  qputenv("TAVELO_FAKE_LOG", log.toUtf8());
  qputenv("TAVELO_FAKE_PLAN", plan.toUtf8());
  ASSERT_TRUE(programa.Main("/CD /NIVEL:F1 /CFG:" + inst.cfg()));
  programa.fPrincip().ImgBloco_Click(9);

  // The helper holds the write lock on the pupils' database for up to 120000 ms and creates the
  // file once the lock is taken. The test expects it to exit 0 after that file is removed.
  QProcess lock;
  const QString locked = inst.path("locked");
  lock.setProcessChannelMode(QProcess::ForwardedChannels);
  lock.start(manager::test::buildFolder("TAVELO_TEST_BIN_DIR", QString()) + "/db_lock",
             {inst.cadastros(), "120000", locked});
  ASSERT_TRUE(tavelo::test::waitFor([&] { return QFile::exists(locked); }, 20000))
      << "the lock was not taken";
  // Counts the player's SENT entries; each run adds two.
  auto sent = [&] {
    int n = 0;
    for (const auto& e : tavelo::test::readPeerLog(log)) n += e.tag == "SENT";
    return n;
  };
  programa.fZududo().ImgBotao_Click(1);
  ASSERT_TRUE(tavelo::test::waitFor([&] { return sent() == 2; }, 30000));
  programa.fZududo().ImgBotao_Click(1);
  ASSERT_TRUE(tavelo::test::waitFor([&] { return sent() == 4; }, 30000));
  // The lock being still held after both runs shows that neither run waited for it.
  EXPECT_EQ(lock.state(), QProcess::Running) << "the block runner waited for the lock";
  EXPECT_TRUE(logRows().isEmpty());
  // Said once the report that ended the run has its answer.
  ASSERT_TRUE(tavelo::test::waitFor([&] { return !boxes.shown().isEmpty(); }, 10000));
  ASSERT_EQ(boxes.shown().size(), 1);
  // A single box means the notice was given once, not once per run.
  EXPECT_TRUE(boxes.shown()[0].prompt.contains("serão gravadas assim que for possível"))
      << boxes.shown()[0].prompt.toStdString();

  QFile::remove(locked);  // the lock goes
  ASSERT_TRUE(lock.waitForFinished(60000));
  EXPECT_EQ(lock.exitCode(), 0);
  const QStringList both{"9999\t9999\t4001\tMatemática<disc>Somas<rot>1,A;;;1:2,E;;;0:",
                         "9999\t9999\t4001\tMatemática<disc>Somas<rot>3,A;;;1:4,E;;;0:"};
  // Waiting for at least two rows, rather than exactly two, lets a third row fail the comparison
  // below instead of timing out.
  ASSERT_TRUE(tavelo::test::waitFor([&] { return logRows().size() >= 2; }, 30000));
  EXPECT_EQ(logRows(), both);
  programa.fPrincip().close();
  EXPECT_TRUE(tavelo::test::waitFor([] { return findWindow(caption::Player, 2) == 0; }, 20000));
  // Closing the main screen must not write the pending runs a second time.
  EXPECT_EQ(logRows(), both) << "a run was written twice";
  EXPECT_EQ(boxes.shown().size(), 1);
  qunsetenv("TAVELO_FAKE_LOG");
  qunsetenv("TAVELO_FAKE_PLAN");
}

}  // namespace
}  // namespace tavelo::blocks
