// Every main action of the manager swept over every read it makes, the reads
// of its start included (a set read at start that failed must be read again
// when the action needs it): with each read failing once, the action happens
// as without the fault, or happens not at all and the manager says so, in a
// notice when another program asked (a box only for the teacher's own click
// on the manager); nothing is sent in its place (a lesson without its kind,
// an empty list, a report with its heading and no runs); and the same action
// asked again with the database answering gives the fault-free result.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QWidget>

#include <QFile>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/db/bd.h"
#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/clock.h"
#include "support/read_sweep.h"
#include "support/table_faults.h"
#include "tests/manager/catalogue_fixture.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager::test {
namespace {

using lesson::Aula;

// Script 43 holds a choice lesson (kind 27).
QStringList sweepFixture() {
  return catalogueFixture() +
         QStringList{"INSERT INTO AU_Aulas VALUES (107, 'Escolha', 27, 0)",
                     "INSERT INTO RO_Roteiros VALUES (43, 'Escolhas', 0, 0, 1, 1, 1, -1)",
                     "INSERT INTO ROxAU VALUES (43, 107, 1)"};
}

// A manager on the fixture, started afresh for each run of an action, with
// the window of the program it answers recording what it is sent.
struct Rig {
  QString options;
  QString peerCaption;
  std::unique_ptr<ManagerOnFixture> m;
  std::unique_ptr<PeerWindow> peer;
  QWidget kestal;
  bool started = false;
  QString shown;  // what the teacher's window shows (the lessons' list)
  // Built before the action (a lesson's edited text, from what the author was given).
  std::function<void(Rig&)> before;
  QString edited;

  void prepare() {
    peer.reset();
    m.reset();
    m = std::make_unique<ManagerOnFixture>(options, sweepFixture());
    ASSERT_TRUE(m->opened);
    kestal.setWindowTitle(caption::ScriptManager);
    m->core->state().hWndKestal = ModKestal::handleOf(&kestal);
    m->core->state().AlunoAtual = 9;
    m->core->state().ClasseAtual = 3;
    ASSERT_TRUE(m->core->database().AbreCadastro());
    peer = std::make_unique<PeerWindow>(peerCaption);
    // A lesson program asks for its game's data as it takes its lesson.
    peer->onReceive = [this](quint32 code, const QString&) {
      if (code == MSG_TEXTO_AULA) m->message(MSG_DADOS_JOGO);
    };
    started = false;
    shown.clear();
    if (before) before(*this);
    m->boxes.clear();
    peer->received.clear();
  }
  // The manager's start (its start-up sets) the first time, then the action.
  void startThen(const std::function<void()>& action) {
    if (!started) {
      started = true;
      m->core->database().AbreConjuntos();
    }
    action();
  }
  QString effect() const {
    QString e = shown;
    for (const Received& r : peer->received) {
      // A reply whose rows could not be read answers nothing: it tells the
      // runner which request got no list (a sheet's, that it is not whole).
      if (r.text == RespostaSemLeitura) continue;
      // A text handed out to be edited names its revision and editing, drawn
      // anew with each write and each text.
      static const QRegularExpression revisao(QStringLiteral("<VETPECA>REV=-?\\d+;ED=\\d+"));
      e += QStringLiteral("\n%1:%2").arg(r.code).arg(
          QString(r.text).replace(revisao, QStringLiteral("<VETPECA>")));
    }
    return e;
  }
};

struct SweepCase {
  const char* name;
  const char* options;  // the command line after /cfg:
  QString peer;         // the caption of the program the manager answers
  std::function<void(Rig&)> action;
  std::function<void(Rig&)> before = nullptr;
  bool teacher = false;  // the teacher's own click on the manager's window
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class ManagerReadSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(ManagerReadSweep, EveryReadFailingOnceChangesNothingUnsaidAndIsReadAgain) {
  const SweepCase& c = GetParam();
  FixedClock clock(QDateTime(QDate(2024, 5, 2), QTime(10, 0)));
  Rig rig;
  rig.options = QString::fromLatin1(c.options);
  rig.peerCaption = c.peer;
  rig.before = c.before;
  tavelo::test::ReadSweep s;
  s.prepare = [&] { rig.prepare(); };
  s.connections = [&] {
    return QList<QSqlDatabase>{rig.m->core->BDAulas().Source(), rig.m->core->BDCadastro().Source()};
  };
  s.files = [&] { return QStringList{rig.m->in.ruvoMdb(), rig.m->in.cadastrosMdb()}; };
  s.action = [&] {
    rig.startThen([&] { c.action(rig); });
    // Nothing another program asked for holds the manager in a box.
    if (!c.teacher) {
      for (const auto& box : rig.m->boxes.shown())
        EXPECT_TRUE(box.style & vbAviso) << "a box holds the manager: " << box.prompt.toStdString();
    }
  };
  s.told = [&] { return rig.m->boxes.prompts(); };
  s.effect = [&] { return rig.effect(); };
  const QList<tavelo::test::SweptRead> swept = tavelo::test::sweepReads(s);
  EXPECT_FALSE(swept.isEmpty());
  rig.peer.reset();
}

// An author's edit of lesson 101 (its first piece and its option), made on
// the text the lesson editor was given.
void editedLesson(Rig& r) {
  r.m->message(MSG_PEDE_AULA, QStringLiteral("101"));
  ASSERT_FALSE(r.peer->received.isEmpty());
  QString text = r.peer->received.back().text;
  Aula a;
  ASSERT_TRUE(a.Le_TextoAula(text).accepted);
  a.Pecas(1, 1).Texto = QStringLiteral("um editado");
  a.Opcoes(2).Texto = QStringLiteral("op editada");
  r.edited = a.Monta_TextoAula();
}

void ask(Rig& r, quint32 code, const char* text) { r.m->message(code, QString::fromUtf8(text)); }

// Script 40 (lessons 101, 102, 103) walked to its n-th lesson, answered; the
// manager's start is behind it.
std::function<void(Rig&)> walkTo(int n) {
  return [n](Rig& r) {
    r.started = true;
    ask(r, MSG_EXECUTA_ROTEIRO, "40");
    for (int i = 1; i < n; ++i) ask(r, MSG_PROXIMA, "2,E;;;0");
    ASSERT_EQ(r.m->core->state().AulaAtual, 100 + n);
  };
}

const QString kPlayer = caption::Player;
const QString kRunner = QStringLiteral("Tavelo |");
const QString kEditor = caption::LessonEditor;

// The manager's main actions, as the program that asks for each makes it.
std::vector<SweepCase> acoes() {
  return {
      SweepCase{"LaunchALesson", "", kPlayer, [](Rig& r) { ask(r, MSG_EXECUTA_AULA, "101"); }},
      // The walk, a step at a time: each step sends the next lesson, or none
      // and says so, and the pupil's next move asks for that lesson again.
      SweepCase{"StartAScript", "", kPlayer, [](Rig& r) { ask(r, MSG_EXECUTA_ROTEIRO, "40"); }},
      SweepCase{"NextLesson", "", kPlayer, [](Rig& r) { ask(r, MSG_PROXIMA, "4,A;;;0"); }, walkTo(1)},
      SweepCase{"PreviousLesson", "", kPlayer, [](Rig& r) { ask(r, MSG_ANTERIOR, "4,A;;;0"); }, walkTo(3)},
      SweepCase{"LaunchInAuthoring", "/EDITA", kPlayer, [](Rig& r) { ask(r, MSG_EXECUTA_AULA, "101"); }},
      SweepCase{"SaveALesson", "", kEditor, [](Rig& r) { r.m->message(MSG_GRAVA_AULA, r.edited); },
                editedLesson},
      SweepCase{"LessonEditor", "", kEditor, [](Rig& r) { ask(r, MSG_PEDE_AULA, "101"); }},
      SweepCase{"ChoiceScript", "", kPlayer,
                [](Rig& r) {
                  r.m->core->state().hWndRuvo = r.peer->handle();
                  ask(r, MSG_ESCOLHA, "(CODROT)43");
                }},
      SweepCase{"ChoiceLesson", "", kPlayer,
                [](Rig& r) {
                  r.m->core->state().hWndRuvo = r.peer->handle();
                  ask(r, MSG_ESCOLHA, "(CARAULA)101");
                }},
      SweepCase{"Disciplines", "", kRunner, [](Rig& r) { ask(r, MSG_LISTA_DISCIPLINAS, "EX"); }},
      SweepCase{"Projects", "", kRunner, [](Rig& r) { ask(r, MSG_LISTA_PROJETOS, "2"); }},
      SweepCase{"Topics", "", kRunner, [](Rig& r) { ask(r, MSG_LISTA_TOPICOS, "2;10"); }},
      SweepCase{"Themes", "", kRunner, [](Rig& r) { ask(r, MSG_LISTA_TEMAS, "2;11;21"); }},
      SweepCase{"Levels", "", kRunner, [](Rig& r) { ask(r, MSG_LISTA_NIVEIS, "2;11;21;31"); }},
      SweepCase{"ScriptDisciplines", "", kRunner,
                [](Rig& r) { ask(r, MSG_LISTA_DISC_ROTEIRO, "2;11;21;31;1"); }},
      SweepCase{"Scripts", "", kRunner, [](Rig& r) { ask(r, MSG_LISTA_ROTEIROS, "2;11;21;31;1;3"); }},
      SweepCase{"Selection", "", kRunner, [](Rig& r) { ask(r, MSG_SELECIONA_ROTEIROS, "8\tClick"); }},
      SweepCase{"ScriptMedia", "", kRunner, [](Rig& r) { ask(r, MSG_AULAS_ROTEIRO, "100"); }},
      // Asked from the runner's window: only the runner gets a history.
      SweepCase{"History", "", kRunner,
                [](Rig& r) {
                  r.m->core->TrataWM_COPYDATA(r.peer->handle(), MSG_HISTORICO,
                                              QStringLiteral("a\tb\tc\td\te\t100\r\na\tb\tc\td\te\t102\r\n"));
                }},
      SweepCase{"Courses", "", kRunner, [](Rig& r) { ask(r, MSG_LISTA_CURSOS, ""); }},
      SweepCase{"DisciplineNames", "", kRunner, [](Rig& r) { ask(r, MSG_NOMES_DISCIPLINAS, ""); }},
      SweepCase{
          "ReportAllDisciplines", "", kRunner,
          [](Rig& r) {
            ask(r, MSG_ROTEIROS_DISCIPLINA,
                "0\r\n2024-05-02 10:00:00\t100\t0\t1,A;;;0:\r\n2024-05-01 09:00:00\t102\t0\t2,E;;;0:\r\n");
          }},
      SweepCase{
          "ReportOneDiscipline", "", kRunner,
          [](Rig& r) { ask(r, MSG_ROTEIROS_DISCIPLINA, "2\r\n2024-05-02 10:00:00\t101\t0\t1,A;;;0:\r\n"); }},
      SweepCase{"Manuals", "", kRunner, [](Rig& r) { ask(r, MSG_MANUAIS_JOGOS, ""); }},
      // The teacher's "Montar": the script's lessons listed on the manager's window.
      SweepCase{"AssemblyList", "", kRunner,
                [](Rig& r) {
                  const Avisos::DoProfessor clique(r.m->core->avisos());
                  if (r.m->core->selection().ListaAulasRoteiro(40))
                    r.shown =
                        r.m->core->BDAulas().lista(QStringLiteral("rsLstAula"), QStringLiteral("AU_Nome"));
                },
                nullptr, true}};
}

INSTANTIATE_TEST_SUITE_P(Actions, ManagerReadSweep, ::testing::ValuesIn(acoes()),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program (an older version, another tool) opened both databases in
// WAL and closed them: the files stay so until a connection of the suite
// switches them back. Whichever action comes first then, through a read
// transaction or a row's savepoint as much as a plain read, does what it
// does without the other program, with nothing said.
class ManagerAfterWal : public ::testing::TestWithParam<SweepCase> {};

TEST_P(ManagerAfterWal, TheFirstActionAfterTheDatabasesAreLetGoIsAsWithoutThem) {
  const SweepCase& c = GetParam();
  FixedClock clock(QDateTime(QDate(2024, 5, 2), QTime(10, 0)));
  const auto run = [&](bool emWal, QString& effect, QStringList& told, tavelo::test::DatabaseImage& image) {
    Rig rig;
    rig.options = QString::fromLatin1(c.options);
    rig.peerCaption = c.peer;
    rig.before = c.before;
    rig.prepare();
    rig.startThen([] {});
    if (emWal) {
      for (const QString& arquivo : {rig.m->in.ruvoMdb(), rig.m->in.cadastrosMdb()}) {
        sqlite3* outro = nullptr;
        ASSERT_EQ(sqlite3_open_v2(arquivo.toUtf8().constData(), &outro, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        const int rc = sqlite3_exec(outro, "PRAGMA journal_mode=WAL; SELECT count(*) FROM sqlite_master",
                                    nullptr, nullptr, nullptr);
        sqlite3_close(outro);
        ASSERT_EQ(rc, SQLITE_OK) << arquivo.toStdString();
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_EQ(f.read(20).at(18), 2) << "left in WAL";
      }
    }
    rig.m->boxes.clear();
    rig.peer->received.clear();
    rig.startThen([&] { c.action(rig); });
    effect = rig.effect();
    told = rig.m->boxes.prompts();
    image = tavelo::test::databaseImage({rig.m->in.ruvoMdb(), rig.m->in.cadastrosMdb()});
    rig.peer.reset();
  };
  QString semWal, depoisDoWal;
  QStringList ditoSem, ditoDepois;
  tavelo::test::DatabaseImage bancosSem, bancosDepois;
  run(false, semWal, ditoSem, bancosSem);
  if (HasFatalFailure()) return;
  run(true, depoisDoWal, ditoDepois, bancosDepois);
  if (HasFatalFailure()) return;
  EXPECT_EQ(depoisDoWal, semWal);
  EXPECT_EQ(ditoDepois, ditoSem);
  EXPECT_TRUE(bancosDepois == bancosSem)
      << tavelo::test::imageDifference(bancosSem, bancosDepois).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Actions, ManagerAfterWal, ::testing::ValuesIn(acoes()),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed read of the course's selection when a performance report puts it
// back leaves nothing empty: the next report, the lesson tree and the history
// read it again and answer in full.
TEST(FailedReadReport, AFailedRestoreOfTheSelectionIsReadAgainByTheNextList) {
  ManagerOnFixture m(QString(), catalogueFixture());
  ASSERT_TRUE(m.opened);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow runner(QStringLiteral("Tavelo |"));
  const QString report = QStringLiteral("0\r\n2024-05-02 10:00:00\t100\t0\t1,A;;;0:\r\n");
  auto replies = [&] {
    runner.received.clear();
    m.message(MSG_ROTEIROS_DISCIPLINA, report);
    m.message(MSG_LISTA_DISCIPLINAS, QStringLiteral("EX"));
    m.core->TrataWM_COPYDATA(runner.handle(), MSG_HISTORICO, QStringLiteral("a\tb\tc\td\te\t100\r\n"));
    QStringList texts;
    for (const Received& r : runner.received) texts << QString::number(r.code) + u':' + r.text;
    return texts;
  };
  const QStringList whole = replies();
  // The report's rows and the empty text that ends them, then the two lists.
  ASSERT_EQ(whole.size(), 4);
  EXPECT_EQ(whole[1], QStringLiteral("%1:").arg(MSG_ROTEIROS_DISCIPLINA));
  for (const QString& t : {whole[0], whole[2], whole[3]}) ASSERT_GT(t.size(), 6) << t.toStdString();

  tavelo::test::TableFaults faults(m.core->BDAulas().Source());
  // The course's restore is the report's last read of the scripts.
  m.message(MSG_ROTEIROS_DISCIPLINA, report);
  const int reads = faults.reads(QStringLiteral("RO_Roteiros"));
  ASSERT_GE(reads, 2);
  faults.failRead(QStringLiteral("RO_Roteiros"), reads);
  runner.received.clear();
  m.message(MSG_ROTEIROS_DISCIPLINA, report);
  EXPECT_EQ(faults.failed(), 1);
  ASSERT_EQ(runner.received.size(), 2);
  EXPECT_EQ(QString::number(runner.received.front().code) + u':' + runner.received.front().text, whole[0]);
  EXPECT_EQ(runner.received.back().text, QString());
  EXPECT_EQ(replies(), whole);
}

// A report whose selection cannot be read sends none of its rows, only the
// end that tells the runner so (its sheet shows as not wholly answered):
// never its heading alone.
TEST(FailedReadReport, AReportThatCannotBeReadSendsOnlyTheEndThatSaysSo) {
  ManagerOnFixture m(QString(), catalogueFixture());
  ASSERT_TRUE(m.opened);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow runner(QStringLiteral("Tavelo |"));
  tavelo::test::TableFaults faults(m.core->BDAulas().Source());
  faults.failRead(QStringLiteral("RO_Roteiros"));
  m.message(MSG_ROTEIROS_DISCIPLINA, QStringLiteral("2\r\n2024-05-02 10:00:00\t101\t0\t1,A;;;0:\r\n"));
  ASSERT_EQ(runner.received.size(), 1);
  EXPECT_EQ(runner.received.front().text, FimPlanilhaSemLeitura);
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_TRUE(m.boxes.shown().front().style & vbAviso);
  runner.received.clear();
  m.message(MSG_ROTEIROS_DISCIPLINA, QStringLiteral("2\r\n2024-05-02 10:00:00\t101\t0\t1,A;;;0:\r\n"));
  ASSERT_EQ(runner.received.size(), 2);
  EXPECT_EQ(runner.received.front().text,
            QStringLiteral("Matemática#\r\n2024-05-02 10:00:00\tBolas\t1,A;;;0:\r\n"));
  EXPECT_EQ(runner.received.back().text, QString());
}

// The selection could not be read at start-up (no selection was ever made),
// and the course the teacher then chooses cannot be read either: the choice
// changes nothing, and the next list comes from the configured course (here
// every course), not from the course that failed.
TEST(FailedReadSelection, AFailedChoiceAfterAFailedStartUpChangesNothing) {
  QStringList rows = catalogueFixture();
  rows << QStringLiteral("ALTER TABLE ROxCL RENAME TO ROxCL_fora");
  ManagerOnFixture m(QString(), rows);
  ASSERT_TRUE(m.opened);
  QString erro;
  ASSERT_TRUE(runSql(m.in.ruvoMdb(), {QStringLiteral("ALTER TABLE ROxCL_fora RENAME TO ROxCL")}, &erro))
      << erro.toStdString();
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow runner(QStringLiteral("Tavelo |"));
  const auto disciplinas = [&] {
    runner.received.clear();
    m.message(MSG_LISTA_DISCIPLINAS, QString());
    return runner.received.isEmpty() ? QString() : runner.received.back().text;
  };
  {
    tavelo::test::TableFaults faults(m.core->BDAulas().Source());
    faults.failRead(QStringLiteral("RO_Roteiros"));
    runner.received.clear();
    m.message(MSG_SELECIONA_ROTEIROS, QStringLiteral("8\tClick"));
    ASSERT_EQ(faults.failed(), 1);
    ASSERT_EQ(runner.received.size(), 1);
    EXPECT_EQ(runner.received.front().text, RespostaSemLeitura);
  }
  EXPECT_EQ(disciplinas().count(QStringLiteral("\r\n")), 4) << "every course's disciplines, as configured";
}

// A lesson that cannot be read, asked for while an earlier one waits for its
// program's window: the earlier one is dropped, never delivered later to a
// walk that has moved on past it.
TEST(FailedReadLaunch, ALessonNotReadReplacesTheLaunchAwaited) {
  ManagerOnFixture m;
  ASSERT_TRUE(m.opened);
  m.core->runner().setWindowWait(60000);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  m.message(MSG_EXECUTA_AULA, QStringLiteral("101"));
  ASSERT_TRUE(m.core->runner().launchPending());
  tavelo::test::TableFaults faults(m.core->BDAulas().Source());
  faults.failRead(QStringLiteral("SP_SubPecas"));
  m.message(MSG_EXECUTA_AULA, QStringLiteral("102"));
  EXPECT_EQ(faults.failed(), 1);
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_TRUE(m.boxes.shown().front().prompt.startsWith(QStringLiteral("A aula 102 não foi enviada")))
      << m.boxes.shown().front().prompt.toStdString();
  EXPECT_TRUE(m.boxes.shown().front().style & vbAviso);
  EXPECT_FALSE(m.core->runner().launchPending()) << "lesson 101 would still reach the player";
}

// A read that fails at the pupil's step: the player that asked for the next
// lesson takes no other step until one comes, so the manager takes the step
// again, once the database answers, and the pupil gets her lesson without
// another press. The failure is told once.
TEST(FailedReadStep, ThePupilsStepIsTakenAgainOnceTheDatabaseAnswers) {
  ManagerOnFixture m(QStringLiteral("/ALU:12 /CLASSE:3"));
  ASSERT_TRUE(m.opened);
  m.core->runner().setStepRetry(20);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow player(caption::Player);
  player.onReceive = [&](quint32 c, const QString&) {
    if (c == MSG_TEXTO_AULA) m.core->TrataWM_COPYDATA(player.handle(), MSG_DADOS_JOGO, QString());
  };
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
  ASSERT_EQ(m.core->state().AulaAtual, 101);
  const auto licoes = [&] {
    int n = 0;
    for (const Received& r : player.received) n += r.code == MSG_TEXTO_AULA;
    return n;
  };
  ASSERT_EQ(licoes(), 1);
  tavelo::test::TableFaults faults(m.core->BDAulas().Source());
  faults.failRead(QStringLiteral("AU_Aulas"), 1, 3);
  m.core->TrataWM_COPYDATA(player.handle(), MSG_PROXIMA, QStringLiteral("1,A;;;0"));
  EXPECT_EQ(licoes(), 1);
  ASSERT_TRUE(waitFor([&] { return licoes() == 2; }, 10000)) << "the pupil is left without a lesson";
  EXPECT_EQ(faults.failed(), 3);
  EXPECT_EQ(m.core->state().AulaAtual, 102);
  EXPECT_EQ(m.boxes.shown().size(), 1);
  waitFor([] { return false; }, 200);
  EXPECT_EQ(licoes(), 2) << "the step was taken twice";
}

}  // namespace
}  // namespace tavelo::manager::test
