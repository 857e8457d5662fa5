// The script walk and the dispatcher in one process: the lesson programs are
// not running, so every launch is a recorded program start and the walk is
// driven by the messages a lesson program would send.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

#include "common/db/bd.h"
#include "common/db/transaction.h"
#include "common/lesson/estr_peca.h"
#include "common/transport/mod_kestal.h"
#include "tests/manager/fixture_texts.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager::test {
namespace {

struct Step {
  quint32 code;
  const char* text;
  qint16 lessonAfter;  // AulaAtual after the message
  int rowsAfter;       // log rows after the message
};

struct WalkCase {
  const char* name;
  const char* options;  // command line after /cfg:
  std::vector<Step> steps;
  QStringList rows;  // the log rows at the end
};

class ScriptWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ScriptWalkTest, MovesAndLogs) {
  const WalkCase& c = GetParam();
  ManagerOnFixture m(QString::fromLatin1(c.options));
  ASSERT_TRUE(m.opened);
  // Started by the program whose messages follow: its word on the pupil and
  // class is the run's.
  m.message(MSG_EXECUTA_ROTEIRO, QString::number(m.core->state().RoteiroAtual));
  ASSERT_EQ(m.core->state().AulaAtual, 101);
  for (const Step& s : c.steps) {
    m.message(s.code, QString::fromUtf8(s.text));
    EXPECT_EQ(m.core->state().AulaAtual, s.lessonAfter) << s.code << " " << s.text;
    EXPECT_EQ(m.logRows().size(), s.rowsAfter) << s.code << " " << s.text;
  }
  EXPECT_EQ(m.logRows(), c.rows);
  // Each row is dated now, in the form that sorts and compares as a date.
  for (const QString& when :
       queryRows(m.in.cadastrosMdb(), QStringLiteral("SELECT LG_Data FROM LG_LogAulas"))) {
    const QDateTime t = QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(t.isValid()) << when.toStdString();
    EXPECT_LE(qAbs(t.secsTo(QDateTime::currentDateTime())), 60);
  }
  // No lesson program runs here: each launch ends in the communication message.
  for (const auto& box : m.boxes.shown()) EXPECT_EQ(box.prompt, MsgProblemaComunicacao);
}

INSTANTIATE_TEST_SUITE_P(Script40, ScriptWalkTest,
                         ::testing::Values(
                             // Next and previous move through the script; past its end one row holds
                             // every answer collected (empty texts add nothing); the run has its
                             // row, so a further next without answers writes none.
                             WalkCase{"NextPreviousEnd",
                                      "/ROT:40 /ALU:12 /CLASSE:3",
                                      {{MSG_PROXIMA, "1,A;;;0", 102, 0},
                                       {MSG_ANTERIOR, "2,E;;;0", 101, 0},
                                       {MSG_PROXIMA, "", 102, 0},
                                       {MSG_PROXIMA, "3,A;;;0", 103, 0},
                                       {MSG_PROXIMA, "4,A;;;0", 103, 1},
                                       {MSG_PROXIMA, "", 103, 1}},
                                      {"12\t3\t40\t1,A;;;0:2,E;;;0:3,A;;;0:4,A;;;0:"}},
                             // Previous before the first lesson ends the script too.
                             WalkCase{"PreviousBeforeFirst",
                                      "/ROT:40 /ALU:12 /CLASSE:3",
                                      {{MSG_ANTERIOR, "1,A;;;0", 101, 1}},
                                      {"12\t3\t40\t1,A;;;0:"}},
                             // 2071 logs at once, its own text included; later class changes go
                             // into later rows.
                             WalkCase{"EndMessage",
                                      "/ROT:40 /ALU:12 /CLASSE:3",
                                      {{MSG_PROXIMA, "1,A;;;0", 102, 0},
                                       {MSG_ENCERRA, "2,A;;;0", 102, 1},
                                       {MSG_CLASSE, "5", 102, 1},
                                       {MSG_ENCERRA, "3,A;;;0", 102, 2}},
                                      {"12\t3\t40\t1,A;;;0:2,A;;;0:", "12\t5\t40\t3,A;;;0:"}},
                             // A lesson program that sends 2071 before its next (the drawing editor
                             // does): one run is one row, however many ends without answers follow.
                             WalkCase{"EndThenNextPastTheEnd",
                                      "/ROT:40 /ALU:12 /CLASSE:3",
                                      {{MSG_PROXIMA, "", 102, 0},
                                       {MSG_PROXIMA, "", 103, 0},
                                       {MSG_ENCERRA, "", 103, 1},
                                       {MSG_ENCERRA, "", 103, 1},
                                       {MSG_PROXIMA, "", 103, 1},
                                       {MSG_PROXIMA, "", 103, 1}},
                                      {"12\t3\t40\t"}},
                             // ... and one before its previous; answers that come with the step
                             // are logged all the same.
                             WalkCase{"EndThenPreviousBeforeTheFirst",
                                      "/ROT:40 /ALU:12 /CLASSE:3",
                                      {{MSG_ENCERRA, "", 101, 1},
                                       {MSG_ANTERIOR, "", 101, 1},
                                       {MSG_ENCERRA, "", 101, 1},
                                       {MSG_ANTERIOR, "1,A;;;0", 101, 2}},
                                      {"12\t3\t40\t", "12\t3\t40\t1,A;;;0:"}},
                             // A pupil or class changed in the middle of the script: what was
                             // answered so far is logged under the pupil and class who answered.
                             WalkCase{"PupilChangedMidScript",
                                      "/ROT:40 /ALU:12 /CLASSE:3",
                                      {{MSG_PROXIMA, "1,A;;;0", 102, 0},
                                       {MSG_ALUNO, "13", 102, 1},
                                       {MSG_ALUNO, "13", 102, 1},
                                       {MSG_PROXIMA, "2,A;;;0", 103, 1},
                                       {MSG_CLASSE, "4", 103, 2},
                                       {MSG_PROXIMA, "3,E;;;0", 103, 3}},
                                      {"12\t3\t40\t1,A;;;0:", "13\t3\t40\t2,A;;;0:", "13\t4\t40\t3,E;;;0:"}},
                             // Without a pupil nothing is collected or logged; a pupil set by 2109
                             // gets only the answers that follow.
                             WalkCase{"PupilZeroThenPupil",
                                      "/ROT:40",
                                      {{MSG_PROXIMA, "1,A;;;0", 102, 0},
                                       {MSG_PROXIMA, "2,A;;;0", 103, 0},
                                       {MSG_PROXIMA, "3,A;;;0", 103, 0},
                                       {MSG_ALUNO, "7", 103, 0},
                                       {MSG_ANTERIOR, "4,E;;;0", 102, 0},
                                       {MSG_PROXIMA, "5,A;;;0", 103, 0},
                                       {MSG_PROXIMA, "6,A;;;0", 103, 1}},
                                      {"7\t0\t40\t4,E;;;0:5,A;;;0:6,A;;;0:"}},
                             // A script left without an end: its answers are logged under it when
                             // the next one starts, which starts with none.
                             WalkCase{"AnotherScriptStarted",
                                      "/ROT:40 /ALU:12 /CLASSE:3",
                                      {{MSG_PROXIMA, "1,A;;;0", 102, 0},
                                       {MSG_EXECUTA_ROTEIRO, "39", 105, 1},
                                       {MSG_PROXIMA, "2,A;;;0", 105, 2}},
                                      {"12\t3\t40\t1,A;;;0:", "12\t3\t39\t2,A;;;0:"}},
                             // A script that is not found leaves the cursor; the answers given
                             // before stay the old script's.
                             WalkCase{"ScriptNotFound",
                                      "/ROT:40 /ALU:12 /CLASSE:3",
                                      {{MSG_PROXIMA, "1,A;;;0", 102, 0},
                                       {MSG_EXECUTA_ROTEIRO, "77", 102, 1},
                                       {MSG_EXECUTA_ROTEIRO, "39", 105, 1},
                                       {MSG_ENCERRA, "", 105, 2}},
                                      {"12\t3\t40\t1,A;;;0:", "12\t3\t39\t"}},
                             // A negative code sent as the pupil's is no pupil: nothing is
                             // collected and no row is written, not even the run's empty one.
                             WalkCase{"NegativePupil",
                                      "/ROT:40 /ALU:12 /CLASSE:3",
                                      {{MSG_ALUNO, "-5", 101, 0},
                                       {MSG_PROXIMA, "1,A;;;0", 102, 0},
                                       {MSG_PROXIMA, "", 103, 0},
                                       {MSG_PROXIMA, "2,A;;;0", 103, 0},
                                       {MSG_ENCERRA, "", 103, 0}},
                                      {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each launch starts our own player executable with the configuration file,
// the hook item and the authoring and video items as the modes ask.
TEST(LessonLaunch, StartsThePlayerWithItsItems) {
  ManagerOnFixture m(QStringLiteral("/ROT:40 /VIDEO:"));
  ASSERT_TRUE(m.opened);
  m.core->runner().ExecutaRoteiro(40);
  ASSERT_EQ(m.runs.calls.size(), 1);
  const ProgramCall& call = m.runs.calls.front();
  EXPECT_TRUE(call.program.endsWith(QStringLiteral("ruvo"))) << call.program.toStdString();
  EXPECT_EQ(call.arguments, (QStringList{QStringLiteral("/cnf:") + m.in.cfgFile, QStringLiteral("/Hook:"),
                                         QStringLiteral("/video:")}));
  EXPECT_EQ(m.core->state().hWndRuvo, 0);  // no window came: nothing was sent
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_EQ(m.boxes.shown().front().prompt, MsgProblemaComunicacao);
  EXPECT_EQ(m.boxes.shown().front().title, TituloGanchos);
}

// The window of a started program is awaited from the event loop: the message
// that led to the launch returns at once, and the lesson reaches the window
// once it is published.
TEST(LessonLaunch, WaitForTheStartedProgramsWindowDoesNotHoldTheSender) {
  ManagerOnFixture m;
  ASSERT_TRUE(m.opened);
  m.core->runner().setWindowWait(60000);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  QElapsedTimer clock;
  clock.start();
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
  EXPECT_LT(clock.elapsed(), 5000);
  ASSERT_EQ(m.runs.calls.size(), 1);
  EXPECT_TRUE(m.core->runner().launchPending());

  PeerWindow player(caption::Player);
  ASSERT_TRUE(waitFor([&] { return !player.received.isEmpty(); }, 20000));
  EXPECT_EQ(player.received.front().code, quint32(MSG_TEXTO_AULA));
  EXPECT_EQ(player.received.front().text,
            expand(QString(kLesson101Pieces) + kLesson101Rest) + QStringLiteral("<TA>TRES COMANDOS"));
  EXPECT_EQ(m.core->state().hWndRuvo, player.handle());
  EXPECT_FALSE(m.core->runner().launchPending());
  EXPECT_TRUE(m.boxes.shown().isEmpty());
}

// A program that cannot start is not waited for: its message at once.
TEST(LessonLaunch, AProgramThatCannotStartIsNotWaitedFor) {
  ManagerOnFixture m;
  ASSERT_TRUE(m.opened);
  m.core->runner().setWindowWait(60000);
  m.runs.result = false;
  QElapsedTimer clock;
  clock.start();
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_FALSE(m.core->runner().launchPending());
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_EQ(m.boxes.shown().front().prompt, Mensagem_Programa_Ausente(QStringLiteral("ruvo")));
}

// A window that comes after a later launch has begun is given the later
// lesson only.
TEST(LessonLaunch, ALaterLaunchReplacesTheOneAwaited) {
  ManagerOnFixture m;
  ASSERT_TRUE(m.opened);
  m.core->runner().setWindowWait(60000);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("39"));
  ASSERT_EQ(m.runs.calls.size(), 2);
  PeerWindow player(caption::Player);
  ASSERT_TRUE(waitFor([&] { return !player.received.isEmpty(); }, 20000));
  waitFor([] { return false; }, 300);  // a second lesson sent at once would arrive within this
  ASSERT_EQ(player.received.size(), 1);
  EXPECT_TRUE(player.received.front().text.startsWith(QStringLiteral("(0,0)<VAA>(0)<VOA>")))
      << player.received.front().text.toStdString();
}

// A lesson too large for one message is not sent: a message names it and
// its size, so that a teacher can act.
TEST(LessonLaunch, ALessonTextOverTheLimitIsNamed) {
  ManagerOnFixture m(QString(), {QStringLiteral("UPDATE SP_SubPecas SET SP_Texto = '%1' WHERE AU_Cod = 102")
                                     .arg(QString(MaxTextoMensagem, QLatin1Char('x')))});
  ASSERT_TRUE(m.opened);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow player(caption::Player);
  m.message(MSG_EXECUTA_AULA, QStringLiteral("102"));
  EXPECT_TRUE(player.received.isEmpty());
  ASSERT_EQ(m.boxes.shown().size(), 1);
  const QString prompt = m.boxes.shown().front().prompt;
  EXPECT_TRUE(prompt.contains(QStringLiteral("A aula 102 (Aula dois)"))) << prompt.toStdString();
  const int size =
      int(m.core->texts().TextoAulaBanco(102).size() + QStringLiteral("<TA>SEM COMANDOS").size());
  EXPECT_TRUE(prompt.contains(QString::number(size))) << prompt.toStdString();
  EXPECT_TRUE(prompt.contains(QString::number(MaxTextoMensagem))) << prompt.toStdString();

  // A lesson that fits still goes.
  m.message(MSG_EXECUTA_AULA, QStringLiteral("103"));
  ASSERT_EQ(player.received.size(), 1);
  EXPECT_EQ(player.received.front().code, quint32(MSG_TEXTO_AULA));
}

// A lesson that a script lists twice is sent with its pieces and modes once,
// each time it comes.
TEST(LessonLaunch, ALessonListedTwiceIsReadOnce) {
  ManagerOnFixture m(QString(), {"INSERT INTO RO_Roteiros VALUES (42, 'Duas vezes', 0, 0, 1, 1, 1, -1)",
                                 "INSERT INTO ROxAU VALUES (42, 101, 1), (42, 102, 2), (42, 101, 3)"});
  ASSERT_TRUE(m.opened);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow player(caption::Player);
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("42"));
  m.message(MSG_PROXIMA);
  m.message(MSG_PROXIMA);
  const QString aula101 =
      expand(QString(kLesson101Pieces) + kLesson101Rest) + QStringLiteral("<TA>TRES COMANDOS");
  ASSERT_EQ(player.received.size(), 3);
  EXPECT_EQ(player.received[0].text, aula101);
  EXPECT_EQ(player.received[1].text, expand(kLesson102) + QStringLiteral("<TA>SEM COMANDOS"));
  EXPECT_EQ(player.received[2].text, aula101);
}

// A scheme name that is not one of the launch table's (here "ruvo" in lower
// case) shows its message and starts nothing; the script stays on the lesson.
TEST(LessonLaunch, UnknownKindShowsItsMessage) {
  ManagerOnFixture m;
  ASSERT_TRUE(m.opened);
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("41"));
  EXPECT_EQ(m.core->state().AulaAtual, 104);
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_EQ(m.boxes.shown().front().prompt, QStringLiteral("Tipo de execução de aula desconhecido!"));
  EXPECT_TRUE(m.runs.calls.isEmpty());
}

// Lessons and scripts that do not exist start nothing; a script code that is
// not found says so in the status text.
TEST(LessonLaunch, MissingScriptOrLessonStartsNothing) {
  ManagerOnFixture m;
  ASSERT_TRUE(m.opened);
  QString status;
  m.core->runner().setStatusSink([&](const QString& t) { status = t; });
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("77"));
  EXPECT_EQ(status, QStringLiteral("Roteiro nao encontrado !!!"));
  m.message(MSG_EXECUTA_AULA, QStringLiteral("abc"));
  m.message(MSG_EXECUTA_AULA, QStringLiteral("106"));
  EXPECT_TRUE(m.runs.calls.isEmpty());
  EXPECT_TRUE(m.boxes.shown().isEmpty());
}

// An HTML lesson opens its document with the desktop's handler and the walk
// moves on by itself; with "EXEC" it opens without moving on.
TEST(LessonLaunch, HtmlLessonOpensItsDocument) {
  ManagerOnFixture m;
  ASSERT_TRUE(m.opened);
  QFile doc(m.in.sysDir + QStringLiteral("/Tavelo2001/Arqs/pagina.htm"));
  ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
  doc.close();

  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("50"));
  ASSERT_EQ(m.documents.opened.size(), 1);
  EXPECT_TRUE(m.documents.opened.front().endsWith(QStringLiteral("/Tavelo2001/Arqs/pagina.htm")));
  EXPECT_EQ(m.core->state().AulaAtual, 102);
  EXPECT_EQ(m.runs.calls.size(), 1);

  m.message(MSG_EXECUTA_AULA, QStringLiteral("110EXEC"));
  EXPECT_EQ(m.documents.opened.size(), 2);
  EXPECT_EQ(m.core->state().AulaAtual, 110);
  EXPECT_FALSE(m.core->state().SemEspera);
}

// A script whose last lesson is an HTML lesson ends when the walk moves on
// from it: the row holds the answers collected before, none added for it.
TEST(LessonLaunch, ScriptEndingOnHtmlLessonLogsTheAnswers) {
  ManagerOnFixture m(QStringLiteral("/ALU:12 /CLASSE:3"),
                     {"INSERT INTO RO_Roteiros VALUES (51, 'Fim na pagina', 0, 0, 1, 1, 1, -1)",
                      "INSERT INTO ROxAU VALUES (51, 102, 1), (51, 110, 2)"});
  ASSERT_TRUE(m.opened);
  QFile doc(m.in.sysDir + QStringLiteral("/Tavelo2001/Arqs/pagina.htm"));
  ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
  doc.close();

  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("51"));
  EXPECT_EQ(m.core->state().AulaAtual, 102);
  m.message(MSG_PROXIMA, QStringLiteral("1,A;;;0"));
  EXPECT_EQ(m.documents.opened.size(), 1);
  EXPECT_EQ(m.core->state().AulaAtual, 110);
  EXPECT_EQ(m.logRows(), QStringList{QStringLiteral("12\t3\t51\t1,A;;;0:")});
  EXPECT_TRUE(m.core->state().Respostas.isEmpty());
}

// A configuration without a folder for the pupils' database: the answers'
// notice says it, once, from the event loop, and no database is made at the
// file system's root. The answers wait and the database is opened again at
// the next need: once the configuration names the folder, every run is logged
// as its own row.
TEST(AnswerLog, APupilsDatabaseThatDidNotOpenIsOpenedAtTheNextNeed) {
  ManagerOnFixture m(QStringLiteral("/ROT:40 /ALU:12"));
  ASSERT_TRUE(m.opened);
  const QString cfg = m.dir.filePath(QStringLiteral("sem_cadastro.txt"));
  QFile f(cfg);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("RUVO_MDB=%1\r\n").arg(m.in.dataDir).toUtf8());
  f.close();
  ASSERT_TRUE(m.core->Cfg().Init(cfg, QStringLiteral("\\CADASTROS.MDB")));
  const bool atRootBefore = QFile::exists(QStringLiteral("/Cadastros.mdb"));
  m.core->answerLog().writer().setReportAfter(0);
  m.message(MSG_ALUNO, QStringLiteral("12"));
  m.message(MSG_ENCERRA, QStringLiteral("1,A;;;0"));
  m.message(MSG_ENCERRA, QStringLiteral("2,A;;;0"));
  ASSERT_TRUE(waitFor([&] { return !m.boxes.shown().isEmpty(); }, 5000));
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_TRUE(m.boxes.shown().front().prompt.contains(
      QStringLiteral("Motivo: Erro no arquivo de Configuração no Cadastro de Alunos !!!")))
      << m.boxes.shown().front().prompt.toStdString();
  EXPECT_EQ(QFile::exists(QStringLiteral("/Cadastros.mdb")), atRootBefore);
  EXPECT_TRUE(m.core->state().Respostas.isEmpty());
  EXPECT_EQ(m.core->answerLog().writer().pending().size(), 2);

  ASSERT_TRUE(m.core->Cfg().Init(m.in.cfgFile, QStringLiteral("\\CADASTROS.MDB")));
  m.message(MSG_ENCERRA, QStringLiteral("3,A;;;0"));
  EXPECT_EQ(m.logRows(), (QStringList{"12\t0\t40\t1,A;;;0:", "12\t0\t40\t2,A;;;0:", "12\t0\t40\t3,A;;;0:"}));
  EXPECT_EQ(m.boxes.shown().size(), 1);
}

// Another program holds the pupils' database's write lock: the end of the run
// is answered without waiting for it, the row waits, and it is written as that
// run's row once the lock is free; nothing is lost.
TEST(AnswerLog, ALockedPupilsDatabaseDelaysTheRowAndLosesNothing) {
  ManagerOnFixture m(QStringLiteral("/ROT:40 /ALU:12 /CLASSE:3"));
  ASSERT_TRUE(m.opened);
  m.core->answerLog().writer().setRetryInterval(20);
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
  m.message(MSG_ALUNO, QStringLiteral("12"));  // opens the pupils' database
  BD other;
  ASSERT_TRUE(other.Source(m.in.cadastrosMdb()));
  auto lock = std::make_unique<db::Transaction>(other);
  ASSERT_TRUE(lock->began());
  m.message(MSG_ENCERRA, QStringLiteral("1,A;;;0"));
  m.message(MSG_CLASSE, QStringLiteral("4"));
  m.message(MSG_ENCERRA, QStringLiteral("2,A;;;0"));
  EXPECT_EQ(m.core->answerLog().writer().pending().size(), 2);
  EXPECT_TRUE(m.logRows().isEmpty());
  ASSERT_TRUE(lock->commit());
  ASSERT_TRUE(waitFor([&] { return m.core->answerLog().writer().pending().isEmpty(); }, 10000));
  EXPECT_EQ(m.logRows(), (QStringList{"12\t3\t40\t1,A;;;0:", "12\t4\t40\t2,A;;;0:"}));
}

// The teacher programs beside one manager, and whose pupil each run is. The
// lesson runner's main window (R) tells its pupil with every script it
// starts, and to a manager that comes while it is open; its "Selecionar"
// sends the teacher's choice from the history window (H) first. The block
// runner (B) tells its generic pupil at its start and its own choices. A
// second start of kestal (K, L) hands over what its command line gives, each
// from a window of its own. The manager's own starts: its form's "Roteiro"
// (F), its command line's script. Whose each answer is: the runner's scripts
// are its pupil's, changed by its word only; a script of the manager's own
// is the teacher's last choice's, changed by each new choice from that moment
// (never by the runner's telling of its own pupil, nor by the block runner);
// started with no choice it is the runner's pupil's, and with neither it
// waits for its pupil, which the first word gives it from its start.
struct Dito {
  char de;  // 'R', 'H', 'B', 'K', 'L', 'F' (the form), 'P' (the lesson program)
  quint32 code;
  const char* text;
};
struct PorIniciador {
  const char* name;
  const char* options;  // the manager's command line after /cfg:
  std::vector<Dito> steps;
  QStringList rows;
};

class RunsByStarter : public ::testing::TestWithParam<PorIniciador> {};

TEST_P(RunsByStarter, AreFiledUnderThePupilTheRuleGivesWhenTheAnswerIsGiven) {
  const PorIniciador& c = GetParam();
  ManagerOnFixture m(QString::fromLatin1(c.options));
  ASSERT_TRUE(m.opened);
  // Each teacher program's window, published under the caption it has.
  QWidget siltra, historico, bloco, kestal1, kestal2;
  siltra.setWindowTitle(caption::LessonRunnerPrefix + QStringLiteral(" Ana (1A) "));
  historico.setWindowTitle(QStringLiteral("Histórico"));
  bloco.setWindowTitle(caption::BlockRunnerPrefix + QStringLiteral("Fundamental I"));
  const QMap<char, qint32> janelas{
      {'R', ModKestal::handleOf(&siltra)},  {'H', ModKestal::handleOf(&historico)},
      {'B', ModKestal::handleOf(&bloco)},   {'K', ModKestal::handleOf(&kestal1)},
      {'L', ModKestal::handleOf(&kestal2)}, {'P', 1}};
  for (const Dito& d : c.steps) {
    if (d.de == 'F')
      m.core->runner().ExecutaRoteiro(QString::fromLatin1(d.text).toInt());
    else
      m.core->TrataWM_COPYDATA(janelas.value(d.de), d.code, QString::fromLatin1(d.text));
  }
  EXPECT_EQ(m.logRows(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(TeacherPrograms, RunsByStarter,
                         ::testing::Values(
                             // The block runner opened beside the lesson runner tells its generic
                             // pupil; the runner's scripts stay its pupil's, the one it shows.
                             PorIniciador{"TheRunnersScriptsStayItsPupils",
                                          "/ALU:5 /CLASSE:1",
                                          {{'R', MSG_ALUNO, "12"},
                                           {'R', MSG_CLASSE, "3"},
                                           {'R', MSG_EXECUTA_ROTEIRO, "40"},
                                           {'B', MSG_ALUNO, "9999"},
                                           {'B', MSG_CLASSE, "9999"},
                                           {'P', MSG_ENCERRA, "1,A;;;0"},
                                           {'R', MSG_ALUNO, "12"},
                                           {'R', MSG_CLASSE, "3"},
                                           {'R', MSG_EXECUTA_ROTEIRO, "39"},
                                           {'P', MSG_ENCERRA, "2,A;;;0"}},
                                          {"12\t3\t40\t1,A;;;0:", "12\t3\t39\t2,A;;;0:"}},
                             // The runner's choice in the middle of its script is the script's from
                             // then on; neither the block runner's choice nor a pupil handed over
                             // by kestal is.
                             PorIniciador{"OnlyTheRunnersWordChangesItsRun",
                                          "",
                                          {{'R', MSG_ALUNO, "12"},
                                           {'R', MSG_CLASSE, "3"},
                                           {'R', MSG_EXECUTA_ROTEIRO, "40"},
                                           {'P', MSG_PROXIMA, "1,A;;;0"},
                                           {'B', MSG_ALUNO, "9999"},
                                           {'K', MSG_CLASSE, "3"},
                                           {'K', MSG_ALUNO, "7"},
                                           {'P', MSG_PROXIMA, "2,A;;;0"},
                                           {'H', MSG_ALUNO, "13"},
                                           {'H', MSG_CLASSE, "3"},
                                           {'R', MSG_ALUNO, "13"},
                                           {'R', MSG_CLASSE, "3"},
                                           {'P', MSG_PROXIMA, "3,E;;;0"},
                                           {'P', MSG_PROXIMA, ""}},
                                          {"12\t3\t40\t1,A;;;0:2,A;;;0:", "13\t3\t40\t3,E;;;0:"}},
                             // A script handed over by kestal started again is the manager's own,
                             // under the pupil and class that came with it; one handed over
                             // without them takes the teacher's last choice, which the block
                             // runner's word is not.
                             PorIniciador{"AScriptHandedOverIsFiledUnderWhatCameWithIt",
                                          "/ALU:5 /CLASSE:1",
                                          {{'K', MSG_CLASSE, "4"},
                                           {'K', MSG_ALUNO, "7"},
                                           {'K', MSG_EXECUTA_ROTEIRO, "40"},
                                           {'B', MSG_ALUNO, "9999"},
                                           {'B', MSG_CLASSE, "9999"},
                                           {'P', MSG_ENCERRA, "1,A;;;0"},
                                           {'L', MSG_EXECUTA_ROTEIRO, "39"},
                                           {'P', MSG_ENCERRA, "2,A;;;0"}},
                                          {"7\t4\t40\t1,A;;;0:", "7\t4\t39\t2,A;;;0:"}},
                             // The manager's own run (its command line's script) keeps the pupil it
                             // started with through the block runner's start and choice; its
                             // form's next script takes the teacher's last choice.
                             PorIniciador{"TheBlockRunnersWordChangesNoRunOfTheManager",
                                          "/ROT:40 /ALU:5 /CLASSE:1",
                                          {{'F', 0, "40"},
                                           {'B', MSG_ALUNO, "9999"},
                                           {'B', MSG_CLASSE, "9999"},
                                           {'P', MSG_PROXIMA, "1,A;;;0"},
                                           {'B', MSG_ALUNO, "13"},
                                           {'B', MSG_CLASSE, "2"},
                                           {'P', MSG_ENCERRA, "2,A;;;0"},
                                           {'F', 0, "39"},
                                           {'P', MSG_ENCERRA, "3,A;;;0"}},
                                          {"5\t1\t40\t1,A;;;0:2,A;;;0:", "5\t1\t39\t3,A;;;0:"}},
                             // The teacher chooses another pupil in the lesson runner over the
                             // manager's own script: the answers before are the first pupil's,
                             // those after the one she chose; the runner's telling of its pupil
                             // right after changes nothing more.
                             PorIniciador{"TheRunnersChoiceTakesTheManagersOwnRun",
                                          "/ROT:40 /ALU:5 /CLASSE:1",
                                          {{'F', 0, "40"},
                                           {'P', MSG_PROXIMA, "1,A;;;0"},
                                           {'H', MSG_ALUNO, "13"},
                                           {'H', MSG_CLASSE, "1"},
                                           {'R', MSG_ALUNO, "13"},
                                           {'R', MSG_CLASSE, "1"},
                                           {'P', MSG_PROXIMA, "2,E;;;0"},
                                           {'P', MSG_PROXIMA, ""}},
                                          {"5\t1\t40\t1,A;;;0:", "13\t1\t40\t2,E;;;0:"}},
                             // The same with a pupil handed over by kestal started again.
                             PorIniciador{"AHandedPupilTakesTheManagersOwnRun",
                                          "/ROT:40 /ALU:5 /CLASSE:1",
                                          {{'F', 0, "40"},
                                           {'P', MSG_PROXIMA, "1,A;;;0"},
                                           {'K', MSG_CLASSE, "1"},
                                           {'K', MSG_ALUNO, "7"},
                                           {'P', MSG_PROXIMA, "2,E;;;0"},
                                           {'P', MSG_PROXIMA, ""}},
                                          {"5\t1\t40\t1,A;;;0:", "7\t1\t40\t2,E;;;0:"}},
                             // The lesson runner, open before the manager came, tells it its pupil:
                             // that is no new choice, and the command line's pupil keeps the run.
                             // The runner's own script then is its pupil's.
                             PorIniciador{"TheRunnersTellingLeavesAnOwnRunItsPupil",
                                          "/ROT:40 /ALU:5 /CLASSE:1",
                                          {{'F', 0, "40"},
                                           {'P', MSG_PROXIMA, "1,A;;;0"},
                                           {'R', MSG_ALUNO, "12"},
                                           {'R', MSG_CLASSE, "3"},
                                           {'P', MSG_ENCERRA, "2,A;;;0"},
                                           {'R', MSG_ALUNO, "12"},
                                           {'R', MSG_CLASSE, "3"},
                                           {'R', MSG_EXECUTA_ROTEIRO, "39"},
                                           {'P', MSG_ENCERRA, "3,A;;;0"}},
                                          {"5\t1\t40\t1,A;;;0:2,A;;;0:", "12\t3\t39\t3,A;;;0:"}},
                             // kestal's command line without a pupil, the lesson runner open with
                             // one chosen: the runner tells the new manager its pupil after the
                             // script started, and the whole run is hers, the answers given before
                             // included; the block runner's start in between changes nothing.
                             PorIniciador{"ARunWithoutAPupilIsTheFirstTeachersFromItsStart",
                                          "/ROT:40",
                                          {{'F', 0, "40"},
                                           {'P', MSG_PROXIMA, "1,A;;;0"},
                                           {'B', MSG_ALUNO, "9999"},
                                           {'B', MSG_CLASSE, "9999"},
                                           {'P', MSG_PROXIMA, "2,E;;;0"},
                                           {'R', MSG_ALUNO, "12"},
                                           {'R', MSG_CLASSE, "3"},
                                           {'P', MSG_PROXIMA, "3,A;;;0"},
                                           {'P', MSG_PROXIMA, ""}},
                                          {"12\t3\t40\t1,A;;;0:2,E;;;0:3,A;;;0:"}},
                             // The same given by a pupil handed over, its class first.
                             PorIniciador{"ARunWithoutAPupilTakesAPupilHandedOver",
                                          "/ROT:40",
                                          {{'F', 0, "40"},
                                           {'P', MSG_PROXIMA, "1,A;;;0"},
                                           {'K', MSG_CLASSE, "4"},
                                           {'K', MSG_ALUNO, "7"},
                                           {'P', MSG_PROXIMA, "2,E;;;0"},
                                           {'H', MSG_ALUNO, "13"},
                                           {'H', MSG_CLASSE, "4"},
                                           {'P', MSG_PROXIMA, ""}},
                                          {"7\t4\t40\t1,A;;;0:2,E;;;0:", "13\t4\t40\t"}},
                             // A run that ended waiting is nobody's; the manager's next own start,
                             // with no choice made, is the pupil the runner told.
                             PorIniciador{"ARunEndedWithoutAPupilIsNobodysAndTheNextTakesTheRunners",
                                          "/ROT:40",
                                          {{'F', 0, "40"},
                                           {'P', MSG_ENCERRA, "1,A;;;0"},
                                           {'R', MSG_ALUNO, "12"},
                                           {'R', MSG_CLASSE, "3"},
                                           {'F', 0, "39"},
                                           {'P', MSG_ENCERRA, "2,A;;;0"}},
                                          {"12\t3\t39\t2,A;;;0:"}},
                             // A command line that names no pupil on purpose (/ALU:0) is no run
                             // waiting: nobody's until a teacher chooses, and hers from then.
                             PorIniciador{"APupilZeroGivenIsNobodyUntilChosen",
                                          "/ROT:40 /ALU:0 /CLASSE:1",
                                          {{'F', 0, "40"},
                                           {'P', MSG_PROXIMA, "1,A;;;0"},
                                           {'R', MSG_ALUNO, "12"},
                                           {'R', MSG_CLASSE, "1"},
                                           {'P', MSG_PROXIMA, "2,A;;;0"},
                                           {'H', MSG_ALUNO, "13"},
                                           {'H', MSG_CLASSE, "1"},
                                           {'P', MSG_PROXIMA, "3,E;;;0"},
                                           {'P', MSG_PROXIMA, ""}},
                                          {"13\t1\t40\t3,E;;;0:"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Montar" puts the manager in authoring: a lesson of its list runs in a
// player started for authoring (/MT:). A pupil's script after it, by any
// road (the lesson runner, kestal started again, the form's "Roteiro"), runs
// outside authoring: the player that ran for authoring is ended (2071) and a
// player is started anew, and the pupil's lessons go to the new one only.
// The command line's /EDITA keeps its own script in authoring.
enum class Caminho { Siltra, Kestal, Formulario, Edita };

// The manager with its own window and the lesson runner's, before "Montar".
class Montagem : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m.opened);
    kestal.setWindowTitle(caption::ScriptManager);
    siltra.setWindowTitle(caption::LessonRunnerPrefix + QStringLiteral(" Ana (1A) "));
    m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
    m.core->runner().setWindowWait(20000);
  }
  static int conta(const PeerWindow& w, quint32 code) {
    int n = 0;
    for (const Received& r : w.received) n += r.code == code ? 1 : 0;
    return n;
  }
  // Script 40 started by that road.
  void comecaPor(Caminho caminho) {
    switch (caminho) {
      case Caminho::Siltra:
        m.core->TrataWM_COPYDATA(ModKestal::handleOf(&siltra), MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
        break;
      case Caminho::Kestal:
        m.core->TrataWM_COPYDATA(ModKestal::handleOf(&outroKestal), MSG_EXECUTA_ROTEIRO,
                                 QStringLiteral("40"));
        break;
      case Caminho::Formulario: m.core->runner().ExecutaRoteiro(40); break;
      case Caminho::Edita: m.core->runner().ExecutaRoteiro(40, 0, Voz::Professor, true); break;
    }
  }
  ManagerOnFixture m{QStringLiteral("/ALU:12 /CLASSE:3")};
  QWidget kestal, siltra, outroKestal;
};

class DepoisDeMontar : public Montagem, public ::testing::WithParamInterface<Caminho> {};

TEST_P(DepoisDeMontar, APupilsScriptNeverGoesToAProgramRunningForAuthoring) {
  const Caminho caminho = GetParam();
  const auto aulas = [](const PeerWindow& w) { return conta(w, MSG_TEXTO_AULA); };
  const auto fins = [](const PeerWindow& w) { return conta(w, MSG_ENCERRA); };
  // "Montar" on script 40, and a double click on its first lesson: no player
  // runs, so one is started for authoring.
  ASSERT_TRUE(m.core->selection().ListaAulasRoteiro(40));
  m.core->runner().ExecutaAulaAvulsa(101, QString());
  ASSERT_EQ(m.runs.calls.size(), 1);
  EXPECT_TRUE(m.runs.calls.back().arguments.contains(QStringLiteral("/MT:")));
  auto autor = std::make_unique<PeerWindow>(caption::Player);
  ASSERT_TRUE(waitFor([&] { return aulas(*autor) == 1; }, 20000));

  comecaPor(caminho);
  if (caminho == Caminho::Edita) {
    // Authoring on purpose: the authoring player takes it.
    EXPECT_EQ(aulas(*autor), 2);
    EXPECT_EQ(fins(*autor), 0);
    EXPECT_EQ(m.runs.calls.size(), 1);
    return;
  }
  EXPECT_FALSE(m.core->state().ModoMT);
  EXPECT_EQ(fins(*autor), 1) << "the player running for authoring was not ended";
  EXPECT_EQ(aulas(*autor), 1) << "the player running for authoring got the pupil's lesson";
  ASSERT_EQ(m.runs.calls.size(), 2) << "no player was started for the pupil";
  EXPECT_FALSE(m.runs.calls.back().arguments.contains(QStringLiteral("/MT:")));
  // The authoring player goes; the pupil's starts.
  autor.reset();
  PeerWindow aluna(caption::Player);
  ASSERT_TRUE(waitFor([&] { return aulas(aluna) == 1; }, 20000));
  EXPECT_EQ(m.core->state().AulaAtual, 101);
  // Her next lesson goes to her player, with no other start.
  m.core->TrataWM_COPYDATA(aluna.handle(), MSG_DADOS_JOGO, QString());
  m.core->TrataWM_COPYDATA(aluna.handle(), MSG_PROXIMA, QStringLiteral("1,A;;;0"));
  EXPECT_EQ(aulas(aluna), 2);
  EXPECT_EQ(m.runs.calls.size(), 2);
}

// The same when the pupil's script comes right after the double click,
// before the player started for authoring has shown its window: no second
// player is started meanwhile; that window, once it comes, gets no lesson of
// hers and is ended, and the player is started anew for her.
TEST_P(DepoisDeMontar, APupilsScriptBeforeTheAuthoringWindowComesNeverGoesToIt) {
  const Caminho caminho = GetParam();
  if (caminho == Caminho::Edita) return;
  ASSERT_TRUE(m.core->selection().ListaAulasRoteiro(40));
  m.core->runner().ExecutaAulaAvulsa(101, QString());
  ASSERT_EQ(m.runs.calls.size(), 1);
  comecaPor(caminho);
  EXPECT_EQ(m.runs.calls.size(), 1) << "a player was started for her beside the one started for authoring";
  // The authoring player's window comes.
  auto autor = std::make_unique<PeerWindow>(caption::Player);
  ASSERT_TRUE(
      waitFor([&] { return conta(*autor, MSG_ENCERRA) == 1 || conta(*autor, MSG_TEXTO_AULA) > 0; }, 20000));
  EXPECT_EQ(conta(*autor, MSG_TEXTO_AULA), 0) << "the player started for authoring got a lesson";
  EXPECT_EQ(conta(*autor, MSG_ENCERRA), 1) << "the player started for authoring was not ended";
  ASSERT_EQ(m.runs.calls.size(), 2) << "no player was started for the pupil";
  EXPECT_FALSE(m.runs.calls.back().arguments.contains(QStringLiteral("/MT:")));
  autor.reset();
  PeerWindow aluna(caption::Player);
  ASSERT_TRUE(waitFor([&] { return conta(aluna, MSG_TEXTO_AULA) == 1; }, 20000));
  EXPECT_EQ(m.core->state().AulaAtual, 101);
}

INSTANTIATE_TEST_SUITE_P(Caminhos, DepoisDeMontar,
                         ::testing::Values(Caminho::Siltra, Caminho::Kestal, Caminho::Formulario,
                                           Caminho::Edita),
                         [](const auto& info) {
                           switch (info.param) {
                             case Caminho::Siltra: return std::string("LessonRunner");
                             case Caminho::Kestal: return std::string("KestalHandedOver");
                             case Caminho::Formulario: return std::string("FormsRoteiro");
                             case Caminho::Edita: return std::string("EditaStaysInAuthoring");
                           }
                           return std::string();
                         });

// Orders around a player started for authoring whose window has not come yet
// when a pupil's script starts: whatever the order, no window of a player
// started for authoring is given her lesson, and the walk never stays waiting.
class AutoriaChegando : public Montagem {
 protected:
  void SetUp() override {
    Montagem::SetUp();
    if (HasFatalFailure()) return;
    // "Montar" on script 40 and a double click on its first lesson.
    ASSERT_TRUE(m.core->selection().ListaAulasRoteiro(40));
    m.core->runner().ExecutaAulaAvulsa(101, QString());
    ASSERT_EQ(m.runs.calls.size(), 1);
    ASSERT_TRUE(m.runs.calls.back().arguments.contains(QStringLiteral("/MT:")));
  }
};

// The authoring window is published, and her script comes before the wait
// for that window has looked again: it is still the authoring player's.
TEST_F(AutoriaChegando, HerScriptRightAfterTheAuthoringWindowIsPublished) {
  auto autor = std::make_unique<PeerWindow>(caption::Player);
  m.core->runner().ExecutaRoteiro(40);
  ASSERT_TRUE(
      waitFor([&] { return conta(*autor, MSG_ENCERRA) == 1 || conta(*autor, MSG_TEXTO_AULA) > 0; }, 20000));
  EXPECT_EQ(conta(*autor, MSG_TEXTO_AULA), 0) << "the player started for authoring got her lesson";
  EXPECT_EQ(conta(*autor, MSG_ENCERRA), 1) << "the player started for authoring was not ended";
}

// Her script, then another of hers, before any window comes: the window that
// then comes is the authoring player's.
TEST_F(AutoriaChegando, TwoOfHerScriptsBeforeTheAuthoringWindowComes) {
  m.core->runner().ExecutaRoteiro(40);
  m.core->runner().ExecutaRoteiro(39);
  auto autor = std::make_unique<PeerWindow>(caption::Player);
  ASSERT_TRUE(
      waitFor([&] { return conta(*autor, MSG_ENCERRA) == 1 || conta(*autor, MSG_TEXTO_AULA) > 0; }, 20000));
  EXPECT_EQ(conta(*autor, MSG_TEXTO_AULA), 0) << "the player started for authoring got her lesson";
  EXPECT_EQ(conta(*autor, MSG_ENCERRA), 1) << "the player started for authoring was not ended";
  autor.reset();
  PeerWindow aluna(caption::Player);
  ASSERT_TRUE(waitFor([&] { return conta(aluna, MSG_TEXTO_AULA) == 1; }, 5000));
  EXPECT_EQ(m.core->state().AulaAtual, 105);
  for (qsizetype i = 1; i < m.runs.calls.size(); ++i)
    EXPECT_FALSE(m.runs.calls[i].arguments.contains(QStringLiteral("/MT:")));
}

// Two double clicks, then her script before any window comes: each program
// started for authoring publishes its window, in the order they were started,
// and none of those windows is given her lesson; her own player's is.
TEST_F(AutoriaChegando, TwoDoubleClicksThenHerScript) {
  m.core->runner().ExecutaAulaAvulsa(102, QString());
  m.core->runner().ExecutaRoteiro(40);
  qsizetype paraAutoria = 0;
  for (const ProgramCall& c : m.runs.calls)
    paraAutoria += c.arguments.contains(QStringLiteral("/MT:")) ? 1 : 0;
  for (qsizetype i = 0; i < paraAutoria; ++i) {
    PeerWindow autor(caption::Player);
    ASSERT_TRUE(
        waitFor([&] { return conta(autor, MSG_ENCERRA) == 1 || conta(autor, MSG_TEXTO_AULA) > 0; }, 20000));
    EXPECT_EQ(conta(autor, MSG_TEXTO_AULA), 0)
        << "player " << i + 1 << " started for authoring got her lesson";
  }
  PeerWindow aluna(caption::Player);
  ASSERT_TRUE(waitFor([&] { return conta(aluna, MSG_TEXTO_AULA) == 1; }, 5000));
  EXPECT_FALSE(m.runs.calls.back().arguments.contains(QStringLiteral("/MT:")));
}

// The authoring window comes and is ended, but the player cannot be started
// for her: the message says so and nothing stays waiting (the manager would
// otherwise never close at the end of a script).
TEST_F(AutoriaChegando, HerPlayerCannotBeStartedAfterTheAuthoringOneIsEnded) {
  m.core->runner().ExecutaRoteiro(40);
  EXPECT_TRUE(m.core->runner().launchPending());
  m.runs.result = false;
  auto autor = std::make_unique<PeerWindow>(caption::Player);
  ASSERT_TRUE(waitFor([&] { return conta(*autor, MSG_ENCERRA) == 1; }, 20000));
  EXPECT_EQ(m.runs.calls.size(), 2);
  EXPECT_FALSE(m.core->runner().launchPending()) << "a launch that started nothing stays pending";
}

// A script of one lesson whose program ends the lesson (2071) twice and then
// moves past it: one row; the script started again is a run of its own.
TEST(AnswerLog, OneRunIsOneRow) {
  ManagerOnFixture m(QStringLiteral("/ROT:39 /ALU:12 /CLASSE:3"));
  ASSERT_TRUE(m.opened);
  m.core->runner().ExecutaRoteiro(39);
  m.message(MSG_ENCERRA);
  m.message(MSG_ENCERRA);
  m.message(MSG_PROXIMA);
  EXPECT_EQ(m.logRows(), QStringList{"12\t3\t39\t"});
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("39"));
  m.message(MSG_ENCERRA);
  m.message(MSG_PROXIMA);
  EXPECT_EQ(m.logRows(), (QStringList{"12\t3\t39\t", "12\t3\t39\t"}));
}

// The player's report of its lesson (a result at its time's end, or next or
// end from its buttons) crosses the lesson of the script the teacher just
// started: the player, busy sending it, takes that lesson once it is free
// and only then says it is ready. The report is its own lesson's: logged
// once, under its own script, and the new script's walk starts at its first
// lesson, as the teacher chose.
class CrossingReport : public ::testing::TestWithParam<quint32> {};

TEST_P(CrossingReport, IsLoggedOnceUnderItsOwnScriptAndLeavesTheNewWalkAlone) {
  ManagerOnFixture m(QStringLiteral("/ALU:12 /CLASSE:3"));
  ASSERT_TRUE(m.opened);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow player(caption::Player);
  const quint32 codigo = GetParam();
  bool cruza = false;
  // The player takes each lesson and says it is ready inside the send, as the
  // real one does when it is free; busy with its report, it only sends that.
  player.onReceive = [&](quint32 c, const QString&) {
    if (c != MSG_TEXTO_AULA) return;
    if (cruza)
      m.core->TrataWM_COPYDATA(player.handle(), codigo, QStringLiteral("100,A;101,E;;;0"));
    else
      m.core->TrataWM_COPYDATA(player.handle(), MSG_DADOS_JOGO, QString());
  };
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("39"));
  ASSERT_EQ(m.core->state().AulaAtual, 105);
  // A restart reports the lesson's first answer.
  m.core->TrataWM_COPYDATA(player.handle(), MSG_HISTORICO, QStringLiteral("100,A;;;1"));
  cruza = true;
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
  cruza = false;
  // The player, free, starts the new lesson.
  m.core->TrataWM_COPYDATA(player.handle(), MSG_DADOS_JOGO, QString());
  EXPECT_EQ(m.core->state().AulaAtual, 101) << "the new script skipped its first lesson";
  EXPECT_FALSE(m.core->runner().ended()) << "the new script ended";
  m.core->TrataWM_COPYDATA(player.handle(), MSG_PROXIMA, QStringLiteral("200,A;;;0"));
  EXPECT_EQ(m.core->state().AulaAtual, 102);
  bool fechado = false;
  m.core->FecharKestal([&] { fechado = true; });
  ASSERT_TRUE(waitFor([&] { return fechado; }, 10000));
  EXPECT_EQ(m.logRows(),
            (QStringList{"12\t3\t39\t100,A;;;1:", "12\t3\t39\t101,E;;;0:", "12\t3\t40\t200,A;;;0:"}));
}

INSTANTIATE_TEST_SUITE_P(Reports, CrossingReport, ::testing::Values(MSG_HISTORICO, MSG_PROXIMA, MSG_ENCERRA),
                         [](const auto& info) {
                           return info.param == MSG_HISTORICO ? std::string("Result")
                                  : info.param == MSG_PROXIMA ? std::string("Next")
                                                              : std::string("End");
                         });

// The manager closes while the pupil plays its lesson: what the player
// reports of that lesson reaches it at any moment of the close (queued behind
// a handler before or after the close was asked, inside the end the manager
// sends the player). Each is taken and filed once under its script, and none
// moves the walk once the close has begun: no lesson goes to a player the
// close ends.
enum class Momento { AntesDoFecho, DepoisDoFecho, No2071 };

struct Relato {
  Momento quando;
  quint32 code;
  const char* texto;
};

struct CasoDeFecho {
  const char* nome;
  std::vector<Relato> relatos;
  QStringList respostas;  // of the rows, in order
};

void PrintTo(const CasoDeFecho& c, std::ostream* os) { *os << c.nome; }

class ManagerClosing : public ::testing::TestWithParam<CasoDeFecho> {};

TEST_P(ManagerClosing, EveryReportOfItsLessonIsFiledOnce) {
  ManagerOnFixture m(QStringLiteral("/ALU:12 /CLASSE:3"));
  ASSERT_TRUE(m.opened);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow player(caption::Player);
  QList<bool> tomados;
  const auto relatos = [&](Momento quando) {
    for (const Relato& r : GetParam().relatos)
      if (r.quando == quando)
        tomados << m.core->TrataWM_COPYDATA(player.handle(), r.code, QString::fromUtf8(r.texto));
  };
  bool fechando = false;
  int aulasNoFecho = 0;
  player.onReceive = [&](quint32 c, const QString&) {
    if (c == MSG_TEXTO_AULA) {
      aulasNoFecho += fechando ? 1 : 0;
      m.core->TrataWM_COPYDATA(player.handle(), MSG_DADOS_JOGO, QString());
    }
    if (c == MSG_ENCERRA) relatos(Momento::No2071);
  };
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
  ASSERT_EQ(m.core->state().AulaAtual, 101);
  m.core->TrataWM_COPYDATA(player.handle(), MSG_HISTORICO, QStringLiteral("1,A;;;1"));
  bool fechado = false;
  // A handler runs (a click's): what comes meanwhile waits behind it, and so
  // does the close asked in it.
  m.core->gate().run([&] {
    relatos(Momento::AntesDoFecho);
    fechando = true;
    m.core->FecharKestal([&] { fechado = true; });
    relatos(Momento::DepoisDoFecho);
  });
  ASSERT_TRUE(waitFor([&] { return fechado; }, 10000));
  QStringList linhas;
  for (const QString& r : GetParam().respostas) linhas << QStringLiteral("12\t3\t40\t") + r;
  EXPECT_EQ(m.logRows(), linhas);
  EXPECT_FALSE(tomados.contains(false)) << "a report of its lesson was refused";
  EXPECT_EQ(aulasNoFecho, 0) << "the walk moved once the close had begun";
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ManagerClosing,
    ::testing::Values(CasoDeFecho{"the player reports inside the manager's end",
                                  {{Momento::No2071, MSG_HISTORICO, "1,A;2,E;;;1"}},
                                  {"1,A;2,E;;;1:"}},
                      CasoDeFecho{"the pupil's next waits behind a handler that asks the close",
                                  {{Momento::AntesDoFecho, MSG_PROXIMA, "1,A;2,E;;;0"}},
                                  {"1,A;2,E;;;0:"}},
                      CasoDeFecho{"the pupil's next waits behind the close",
                                  {{Momento::DepoisDoFecho, MSG_PROXIMA, "1,A;2,E;;;0"}},
                                  {"1,A;2,E;;;0:"}},
                      CasoDeFecho{"the pupil's end waits behind the close, the player's result inside it",
                                  {{Momento::DepoisDoFecho, MSG_ENCERRA, "1,A;2,E;;;0"},
                                   {Momento::No2071, MSG_HISTORICO, "1,A;2,E;3,A;;;1"}},
                                  {"1,A;2,E;;;0:", "3,A;;;1:"}}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

// The player does not take a lesson the manager sent (its author kept his
// edited screen) and says so (MSG_AULA_NAO_TOMADA): the walk goes back to the
// lesson the player shows, however the refused lessons were sent (the walk's
// next step, another script, a lesson by its code, the "Montar" list, two in
// a row), and the player's next "Próxima" goes on from there. A later lesson
// it takes is where the walk goes on from.
using Act = std::function<void(ManagerOnFixture&, PeerWindow&)>;

// One move of the story: a lesson sent to the player, which takes it or
// keeps its author's screen; or the player saying it did not take the oldest
// lesson it keeps waiting (its author answered).
struct Move {
  Act send;  // none: the player's MSG_AULA_NAO_TOMADA
  bool taken = true;
};

struct Refused {
  const char* name;
  Act start;  // the walk's start, its lesson taken
  std::vector<Move> moves;
  qint16 next;             // the lesson the player's next "Próxima" gets
  bool authoring = false;  // the walk's texts are authoring texts
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class NotTaken : public ::testing::TestWithParam<Refused> {};

TEST_P(NotTaken, TheWalkGoesOnFromTheLessonShown) {
  const Refused& c = GetParam();
  ManagerOnFixture m(QStringLiteral("/ALU:12 /CLASSE:3"));
  ASSERT_TRUE(m.opened);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow player(caption::Player);
  // The player takes a lesson and says it is ready inside the send, or keeps
  // its author's screen: the question comes once the hub has its answer.
  bool takes = true;
  player.onReceive = [&](quint32 code, const QString&) {
    if (code == MSG_TEXTO_AULA && takes) m.core->TrataWM_COPYDATA(player.handle(), MSG_DADOS_JOGO, QString());
  };
  c.start(m, player);
  for (const Move& mv : c.moves) {
    if (!mv.send) {
      EXPECT_TRUE(m.core->TrataWM_COPYDATA(player.handle(), MSG_AULA_NAO_TOMADA, QString()));
      continue;
    }
    takes = mv.taken;
    mv.send(m, player);
    takes = true;
  }
  player.received.clear();
  m.core->TrataWM_COPYDATA(player.handle(), MSG_PROXIMA, QString());
  EXPECT_EQ(m.core->state().AulaAtual, c.next);
  QStringList licoes;
  for (const Received& r : player.received)
    if (r.code == MSG_TEXTO_AULA) licoes << r.text;
  ASSERT_EQ(licoes.size(), 1) << "the walk did not move";
  lesson::Aula a;
  QString texto = licoes.front();
  texto.truncate(texto.indexOf(QStringLiteral("<TA>")));
  ASSERT_TRUE(a.Le_TextoAula(texto).accepted);
  EXPECT_EQ(int(a.CodAula), c.next);
  EXPECT_EQ(!a.Revisao.isEmpty(), c.authoring) << "the texts of the walk's own mode";
}

const Act kRoteiro40 = [](ManagerOnFixture& m, PeerWindow&) {
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
};
const Act kRoteiro39 = [](ManagerOnFixture& m, PeerWindow&) {
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("39"));
};
const Act kAula105 = [](ManagerOnFixture& m, PeerWindow&) {
  m.message(MSG_EXECUTA_AULA, QStringLiteral("105"));
};
const Act kProxima = [](ManagerOnFixture& m, PeerWindow& p) {
  m.core->TrataWM_COPYDATA(p.handle(), MSG_PROXIMA, QString());
};
// A double click on a lesson of the "Montar" list.
Act duploClique(qint16 aula) {
  return [aula](ManagerOnFixture& m, PeerWindow&) { m.core->runner().ExecutaAulaAvulsa(aula, QString()); };
}
const Move kNaoTomada{};

INSTANTIATE_TEST_SUITE_P(
    Roads, NotTaken,
    ::testing::Values(
        Refused{"NextStep", kRoteiro40, {{kProxima}, {kProxima, false}, kNaoTomada}, 103},
        Refused{"AnotherScript", kRoteiro40, {{kProxima}, {kRoteiro39, false}, kNaoTomada}, 103},
        Refused{"LessonByCode", kRoteiro40, {{kProxima}, {kAula105, false}, kNaoTomada}, 103},
        // Both wait behind the author's question, and are refused in turn.
        Refused{"TwoInARow",
                kRoteiro40,
                {{kProxima}, {kRoteiro39, false}, {kAula105, false}, kNaoTomada, kNaoTomada},
                103},
        Refused{"RefusedThenTheWalkGoesOn", kRoteiro40, {{kRoteiro39, false}, kNaoTomada, {kProxima}}, 103},
        Refused{"MontarList",
                [](ManagerOnFixture& m, PeerWindow& p) {
                  ASSERT_TRUE(m.core->selection().ListaAulasRoteiro(40));
                  duploClique(101)(m, p);
                },
                {{kProxima}, {duploClique(101), false}, {duploClique(103), false}, kNaoTomada, kNaoTomada},
                103,
                true}),
    [](const auto& info) { return std::string(info.param.name); });

// The drawing editor keeps its unsaved drawing over a lesson the manager
// sent (its author answered "Cancelar") and says so: the walk goes back to
// the lesson it shows, and its next "Próxima" goes on from there, as for the
// player.
TEST(NotTakenByTheDrawingEditor, TheWalkGoesOnFromTheLessonShown) {
  // One move: the editor's "Próxima" or another script started (taken or
  // refused), or the editor's MSG_AULA_NAO_TOMADA.
  enum class Faz { Proxima, Roteiro61, NaoTomada };
  struct Lance {
    Faz faz;
    bool taken = true;
  };
  const Lance naoTomada{Faz::NaoTomada};
  const struct {
    const char* name;
    std::vector<Lance> lances;
  } cases[] = {
      {"AnotherScript", {{Faz::Proxima}, {Faz::Roteiro61, false}, naoTomada}},
      {"TheWalksNext", {{Faz::Proxima}, {Faz::Proxima, false}, naoTomada}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ManagerOnFixture m(
        QStringLiteral("/ALU:12 /CLASSE:3"),
        {"INSERT INTO EX_EsquemasExecucao VALUES (93, 'Zudozir', 'zudozir.exe')",
         "INSERT INTO TA_TiposAula VALUES (93, 'Desenho', 'd', 93, 0)",
         "INSERT INTO AU_Aulas VALUES (111, 'D1', 93, 0), (112, 'D2', 93, 0), (113, 'D3', 93, 0)",
         "INSERT INTO RO_Roteiros VALUES (60, 'Desenhos', 0, 0, 1, 1, 1, -1), "
         "(61, 'Outros', 0, 0, 1, 1, 1, -1)",
         "INSERT INTO ROxAU VALUES (60, 111, 1), (60, 112, 2), (60, 113, 3), (61, 113, 1), "
         "(61, 111, 2)"});
    ASSERT_TRUE(m.opened);
    QWidget kestal;
    kestal.setWindowTitle(caption::ScriptManager);
    m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
    PeerWindow editor(caption::DrawingEditor);
    bool takes = true;
    editor.onReceive = [&](quint32 code, const QString&) {
      if (code == MSG_TEXTO_AULA && takes)
        m.core->TrataWM_COPYDATA(editor.handle(), MSG_DADOS_JOGO, QString());
    };
    m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("60"));
    for (const Lance& l : c.lances) {
      takes = l.taken;
      switch (l.faz) {
        case Faz::Proxima: m.core->TrataWM_COPYDATA(editor.handle(), MSG_PROXIMA, QString()); break;
        case Faz::Roteiro61: m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("61")); break;
        case Faz::NaoTomada:
          EXPECT_TRUE(m.core->TrataWM_COPYDATA(editor.handle(), MSG_AULA_NAO_TOMADA, QString()));
          break;
      }
      takes = true;
    }
    // The editor shows lesson 112 of "Desenhos".
    editor.received.clear();
    m.core->TrataWM_COPYDATA(editor.handle(), MSG_PROXIMA, QString());
    EXPECT_EQ(m.core->state().AulaAtual, 113);
    QStringList licoes;
    for (const Received& r : editor.received)
      if (r.code == MSG_TEXTO_AULA) licoes << r.text;
    ASSERT_EQ(licoes.size(), 1) << "the walk did not move";
    EXPECT_TRUE(licoes.front().startsWith(QStringLiteral("113 "))) << licoes.front().toStdString();
  }
}

// The teacher chooses another pupil (2109) or class (2110) while the pupil
// plays, right after a wrong answer the player has not reported yet: the
// manager asks the player for it first and files it under the pupil and class
// who gave it; what is answered after, in the same lesson, is the new ones'.
class PupilChosenMidLesson : public ::testing::TestWithParam<quint32> {};

TEST_P(PupilChosenMidLesson, TheAnswersBeforeAreTheOldPupilsAndThoseAfterTheNewOnes) {
  ManagerOnFixture m(QStringLiteral("/ALU:12 /CLASSE:3"));
  ASSERT_TRUE(m.opened);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow player(caption::Player);
  QString naoRelatadas;  // what the player has not reported
  player.onReceive = [&](quint32 c, const QString&) {
    if (c == MSG_TEXTO_AULA) m.core->TrataWM_COPYDATA(player.handle(), MSG_DADOS_JOGO, QString());
    if (c == MSG_HISTORICO && !naoRelatadas.isEmpty())
      m.core->TrataWM_COPYDATA(player.handle(), MSG_HISTORICO, std::exchange(naoRelatadas, QString()));
  };
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
  ASSERT_EQ(m.core->state().AulaAtual, 101);
  m.core->TrataWM_COPYDATA(player.handle(), MSG_HISTORICO, QStringLiteral("1,A;;;1"));
  naoRelatadas = QStringLiteral("1,A;2,E;;;0");
  const bool aluno = GetParam() == MSG_ALUNO;
  m.message(GetParam(), aluno ? QStringLiteral("13") : QStringLiteral("4"));
  EXPECT_TRUE(naoRelatadas.isEmpty()) << "the player was not asked";
  m.core->TrataWM_COPYDATA(player.handle(), MSG_PROXIMA, QStringLiteral("1,A;2,E;3,A;;;0"));
  EXPECT_EQ(m.core->state().AulaAtual, 102);
  bool fechado = false;
  m.core->FecharKestal([&] { fechado = true; });
  ASSERT_TRUE(waitFor([&] { return fechado; }, 10000));
  EXPECT_EQ(m.logRows(),
            (QStringList{"12\t3\t40\t1,A;2,E;;;0:", aluno ? "13\t3\t40\t3,A;;;0:" : "12\t4\t40\t3,A;;;0:"}));
}

INSTANTIATE_TEST_SUITE_P(Choices, PupilChosenMidLesson, ::testing::Values(MSG_ALUNO, MSG_CLASSE),
                         [](const auto& info) {
                           return info.param == MSG_ALUNO ? std::string("Pupil") : std::string("Class");
                         });

}  // namespace
}  // namespace tavelo::manager::test
