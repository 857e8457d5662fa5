// Storing an edited lesson (2119) on the fixture database: pieces matched by
// their numbers, removed pieces and the ones after them moving up, media found
// by code or by file name, modes matched by number and options by command, rejected
// texts and refused writes leaving the database as it was and answered false
// with their reason shown, texts read afresh after a save, and messages that
// arrive during a save handled after it. The texts sent are given the
// revision of the lesson as stored (an author given it now), unless a test
// is about the revision.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

#include "common/db/bd.h"
#include "common/lesson/estr_peca.h"
#include "common/lesson/formato_aula.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "manager/core/lesson_rows.h"
#include "manager/core/lesson_save.h"
#include "support/disco_cheio.h"
#include "tests/manager/fixture_texts.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager::test {
namespace {

using lesson::Aula;

// Lesson 120 (kind 90, commands 901 to 903): 3 by 2 sub-pieces "a11" ...
// "a32" with figure 2, five modes and two option rows; figure 21 "tigre",
// sound 21 "rugido".
QStringList saveFixture() {
  QStringList rows{"INSERT INTO AU_Aulas VALUES (120, 'Editada', 90, 0)",
                   "INSERT INTO FI_Figuras VALUES (21, 'tigre')",
                   "INSERT INTO SO_Sons VALUES (21, 'rugido')"};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j)
      rows << QStringLiteral("INSERT INTO SP_SubPecas VALUES (120, %1, %2, 0, 2, 0, 0, '', 'a%1%2', '')")
                  .arg(i)
                  .arg(j);
  for (int k = 1; k <= 5; ++k)
    rows << QStringLiteral("INSERT INTO SM_SubModos VALUES (120, %1, 9, 9, 0, 0, 0, 0)").arg(k);
  rows << "INSERT INTO OA_OpcoesDeAula VALUES (120, 901, 0, 0, 'velha 1'), (120, 902, 0, 0, 'velha 2')";
  return rows;
}

// A lesson as a grid program holds it before sending it back.
Aula aula(int code, int rows, int cols, int modes = 1) {
  Aula a;
  a.CodAula = float(code);
  a.Pecas.redim(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) a.Pecas(i, j).Texto = QStringLiteral("b%1%2").arg(i).arg(j);
  a.Modos.redim(modes);
  for (int k = 1; k <= modes; ++k)
    a.Modos(k) = {qint16(k), qint16(10 + k), true, false, true, QString::number(k)};
  return a;
}

class LessonSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m.opened); }
  QStringList rows(const QString& sql) { return queryRows(m.in.ruvoMdb(), sql); }
  QStringList pieces(int code) {
    return rows(QStringLiteral("SELECT SP_SeqPeca, SP_SeqSubPeca, SP_Texto, FI_Cod, SO_Cod FROM SP_SubPecas "
                               "WHERE AU_Cod = %1 ORDER BY SP_SeqPeca, SP_SeqSubPeca")
                    .arg(code));
  }
  QStringList modes(int code) {
    return rows(
        QStringLiteral("SELECT SM_Sequencia, AT_Cod, MD_Cod, SM_Figura, SM_Texto, SM_Som, SM_Opcao FROM "
                       "SM_SubModos WHERE AU_Cod = %1 ORDER BY SM_Sequencia")
            .arg(code));
  }
  QStringList options(int code) {
    return rows(
        QStringLiteral("SELECT CM_Cod, FI_Cod, OA_Aula, OA_Texto FROM OA_OpcoesDeAula WHERE AU_Cod = %1 "
                       "ORDER BY rowid")
            .arg(code));
  }
  QStringList everything(int code) { return pieces(code) + modes(code) + options(code); }
  // The lesson as its author is given it to edit now.
  Aula given(int code) {
    const auto text = m.core->texts().LeTextoEdicao(code);
    EXPECT_TRUE(text.ok());
    QString t = text.ok() ? *text : QString();
    Aula a;
    EXPECT_TRUE(a.Le_TextoAula(t).accepted);
    return a;
  }
  // The text of a lesson made by the test, sent as by an author given the
  // lesson as it is stored now.
  QString asGiven(Aula a) {
    if (a.Revisao.isEmpty()) a.Revisao = given(int(a.CodAula)).Revisao;
    return a.Monta_TextoAula();
  }
  bool save(const Aula& a) { return m.message(MSG_GRAVA_AULA, asGiven(a)); }
  QString log() { return m.core->BDAulas().TextoLog(); }

  ManagerOnFixture m{QString(), saveFixture()};
};

TEST_F(LessonSaveTest, BoundsThreeByFourGiveTwelveRows) {
  save(aula(105, 3, 4));
  QStringList expected;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) expected << QStringLiteral("%1\t%2\tb%1%2\t0\t0").arg(i).arg(j);
  EXPECT_EQ(pieces(105), expected);
  EXPECT_EQ(modes(105), QStringList{"1\t1\t11\t-1\t0\t-1\t1"});
  EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

// Places the text leaves empty add no rows where the lesson has none, but
// the lesson keeps as many pieces and parts as the text gives it: one empty
// row stands in its last piece and one in its last part.
TEST_F(LessonSaveTest, EmptyPlacesAddNoRowsButTheBoundsStay) {
  Aula a;
  a.CodAula = 105;
  a.Pecas.redim(3, 3);
  a.Pecas(1, 1).Texto = QStringLiteral("um");
  a.Pecas(2, 2).Texto = QStringLiteral("dois");
  a.Modos.redim(1);
  save(a);
  EXPECT_EQ(pieces(105), (QStringList{"1\t1\tum\t0\t0", "1\t3\t\t0\t0", "2\t2\tdois\t0\t0", "3\t1\t\t0\t0"}));
  EXPECT_EQ(m.core->texts().TextoAulaBanco(105).left(5), QStringLiteral("(3,3)"));
}

TEST_F(LessonSaveTest, ANewPieceIsRemovedAndTheNextMovesUp) {
  Aula a = aula(120, 3, 2);
  a.Pecas(2, 1).Nova = true;
  a.Pecas(3, 2).Nova = true;  // one sub-piece only
  save(a);
  EXPECT_EQ(pieces(120), (QStringList{"1\t1\tb11\t0\t0", "1\t2\tb12\t0\t0", "2\t1\tb31\t0\t0"}));
}

TEST_F(LessonSaveTest, MediaByCodeOrByFileName) {
  Aula a = aula(120, 1, 2);
  // Found by its file's name, whatever its folder, extension and letter case.
  a.Pecas(1, 1).Figura = QStringLiteral("D:\\Outra\\Pasta\\TIGRE.Gif");
  a.Pecas(1, 1).Som = QStringLiteral("/home/ana/Rugido.WAV");
  // A code of no row and a file of no row: the old code stays, and the log says so.
  a.Pecas(1, 2).CodFigura = 999;
  a.Pecas(1, 2).Figura = QStringLiteral("nada.bmp");
  a.Pecas(1, 2).CodSom = 1;
  save(a);
  EXPECT_EQ(pieces(120).mid(0, 2), (QStringList{"1\t1\tb11\t21\t21", "1\t2\tb12\t2\t1"}));
  EXPECT_TRUE(log().contains(QStringLiteral("Figura não encontrado na Tabela FI_Cod=999 - nada.bmp")))
      << log().toStdString();
  EXPECT_EQ(log().count(QStringLiteral("\r\n")), 1);
}

// A figure, sound or animation the author took away (no code, no file) is
// stored as none: it never comes back from the row.
TEST_F(LessonSaveTest, MediaTakenAwayByTheAuthorGo) {
  Aula a = given(101);
  ASSERT_EQ(a.Pecas(1, 2).CodAnimacao, 1);
  for (lesson::SubPeca* p : {&a.Pecas(1, 1), &a.Pecas(1, 2)}) {
    p->CodFigura = p->CodSom = p->CodAnimacao = 0;
    p->Figura.clear();
    p->Som.clear();
    p->Animacao.clear();
  }
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  EXPECT_EQ(rows("SELECT SP_SeqSubPeca, AN_Cod, FI_Cod, SO_Cod FROM SP_SubPecas WHERE AU_Cod = 101 AND "
                 "SP_SeqPeca = 1 "
                 "AND SP_SeqSubPeca < 3 ORDER BY 1"),
            (QStringList{"1\t0\t0\t0", "2\t0\t0\t0"}));
}

TEST_F(LessonSaveTest, FiveModesSavedAsThree) {
  save(aula(120, 3, 2, 3));
  EXPECT_EQ(modes(120),
            (QStringList{"1\t1\t11\t-1\t0\t-1\t1", "2\t2\t12\t-1\t0\t-1\t2", "3\t3\t13\t-1\t0\t-1\t3"}));
}

struct OptionCase {
  const char* name;
  int lesson;
  int nSlots;
  std::vector<int> named;  // slots with an option (the others are commands)
  QStringList rows;
};

class OptionSaveTest : public LessonSaveTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionSaveTest, MatchedByCommand) {
  const OptionCase& c = GetParam();
  Aula a = aula(c.lesson, 1, 1);
  a.Opcoes.redim(c.nSlots);
  for (int k = 1; k <= c.nSlots; ++k) a.Opcoes(k).Comando = true;
  for (int k : c.named)
    a.Opcoes(k) = {QStringLiteral("nova %1").arg(k), {}, {}, 0, {}, 102, {}, 900 + k, false};
  save(a);
  EXPECT_EQ(options(c.lesson), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Options, OptionSaveTest,
                         ::testing::Values(
                             // Two rows, three slots: both updated and one added.
                             OptionCase{"TwoRowsThreeSlots",
                                        120,
                                        3,
                                        {1, 2, 3},
                                        {"901\t0\t102\tnova 1", "902\t0\t102\tnova 2", "903\t\t102\tnova 3"}},
                             // Two rows, one slot: the first updated, the second deleted.
                             OptionCase{"TwoRowsOneSlot", 120, 1, {1}, {"901\t0\t102\tnova 1"}},
                             // A lesson without option rows gets a row per option the text holds.
                             OptionCase{
                                 "NoRowsYet", 105, 3, {1, 3}, {"901\t\t102\tnova 1", "903\t\t102\tnova 3"}},
                             // The rows of the commands named, whatever their order: the
                             // second row is 902's, the first (901's) goes.
                             OptionCase{"ByCommandNotPosition", 120, 3, {2}, {"902\t0\t102\tnova 2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts outside the reader's limits, and codes of no lesson, write nothing;
// the sender is answered false and the teacher sees why.
TEST_F(LessonSaveTest, RejectedTextsWriteNothingAndAreAnsweredFalse) {
  const QStringList before = everything(101);
  Aula overTheLimit = aula(101, 1, 1);
  QString tooBig = overTheLimit.Monta_TextoAula();
  tooBig.replace(0, tooBig.indexOf(QLatin1Char(')')) + 1, QStringLiteral("(300,300)"));
  const struct {
    const char* what;
    QString text;
    qint32 code;
  } cases[] = {
      // The manager's own 2060 text: the script code stands in field 14.
      {"a text of the walk", inScript(QString(kLesson101Pieces) + kLesson101Rest, 40), 101},
      {"an unknown lesson", aula(999, 1, 1).Monta_TextoAula(), 999},
      {"bounds over the limit", tooBig, 101},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m.boxes.clear();
    EXPECT_FALSE(m.message(MSG_GRAVA_AULA, c.text));
    ASSERT_EQ(m.boxes.shown().size(), 1);
    EXPECT_TRUE(
        m.boxes.shown().front().prompt.startsWith(QStringLiteral("A aula %1 não foi gravada: ").arg(c.code)))
        << m.boxes.shown().front().prompt.toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("Aula %1 não gravada").arg(c.code))) << log().toStdString();
  }
  EXPECT_EQ(everything(101), before);
  EXPECT_TRUE(pieces(999).isEmpty());
  EXPECT_TRUE(save(aula(101, 1, 1)));
}

// A write refused in the middle of the save (here by a trigger on one piece's
// text) leaves modes, options and pieces as they were; a save after it works.
TEST_F(LessonSaveTest, ARefusedWriteLeavesTheDatabaseAsItWas) {
  QString error;
  ASSERT_TRUE(
      runSql(m.in.ruvoMdb(),
             {"CREATE TRIGGER recusa_alteracao BEFORE UPDATE ON SP_SubPecas WHEN NEW.SP_Texto = 'RECUSA' "
              "BEGIN SELECT RAISE(ABORT, 'recusado'); END",
              "CREATE TRIGGER recusa_inclusao BEFORE INSERT ON SP_SubPecas WHEN NEW.SP_Texto = 'RECUSA' "
              "BEGIN SELECT RAISE(ABORT, 'recusado'); END"},
             &error))
      << error.toStdString();
  const QStringList before = everything(120);
  Aula a = aula(120, 3, 3, 2);
  a.Opcoes.redim(1);
  a.Opcoes(1) = {QStringLiteral("trocada"), {}, {}, 0, {}, 0, {}, 901, false};
  a.Pecas(3, 3).Texto = QStringLiteral("RECUSA");
  a.Revisao = given(120).Revisao;
  EXPECT_FALSE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  EXPECT_EQ(everything(120), before);
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_TRUE(m.boxes.shown().front().prompt.startsWith(QStringLiteral("A aula 120 não foi gravada")))
      << m.boxes.shown().front().prompt.toStdString();
  EXPECT_TRUE(log().contains(QStringLiteral("Aula 120 não gravada"))) << log().toStdString();

  a.Pecas(3, 3).Texto = QStringLiteral("aceita");
  save(a);
  EXPECT_EQ(pieces(120).size(), 9);
  EXPECT_EQ(modes(120).size(), 2);
  EXPECT_EQ(options(120), QStringList{"901\t0\t0\ttrocada"});
}

// Saves arriving one after the other are stored in order; a save runs no
// event loop, so a timer armed before it fires after it, on the stored lesson.
TEST_F(LessonSaveTest, TwoSavesAreStoredInOrder) {
  Aula first = aula(120, 1, 1);
  first.Pecas(1, 1).Texto = QStringLiteral("primeiro");
  Aula second = aula(120, 1, 1);
  second.Pecas(1, 1).Texto = QStringLiteral("segundo");
  QString seenByTimer;
  QObject dono;
  QTimer::singleShot(0, &dono, [&] { seenByTimer = pieces(120).front(); });
  save(first);
  EXPECT_TRUE(seenByTimer.isEmpty()) << "the timer fired inside the save";
  ASSERT_TRUE(waitFor([&] { return !seenByTimer.isEmpty(); }, 5000));
  EXPECT_EQ(seenByTimer, QStringLiteral("1\t1\tprimeiro\t0\t0"));
  EXPECT_TRUE(save(second));
  EXPECT_EQ(pieces(120).front(), QStringLiteral("1\t1\tsegundo\t0\t0"));
  EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

// A choice lesson asked for by the player while lesson 120 (3 by 2) is saved
// reopens the pieces' set with another lesson; handled inside the save, the
// save then found none of lesson 120's rows and added all six again.
TEST_F(LessonSaveTest, AChoiceRequestDuringASaveDoublesNothing) {
  QObject dono;
  QTimer::singleShot(0, &dono, [&] { m.message(MSG_ESCOLHA, QStringLiteral("(CARAULA)101")); });
  save(aula(120, 3, 2));
  QStringList expected;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) expected << QStringLiteral("%1\t%2\tb%1%2\t0\t0").arg(i).arg(j);
  EXPECT_EQ(pieces(120), expected);
  QCoreApplication::processEvents();
  EXPECT_EQ(pieces(120), expected);
}

// Every message that comes while a save asks its author (another machine
// stored the lesson since the author was given it) waits for the box and is
// handled after the save, in order: the lesson's rows are the ones sent, each
// (i, j) once. Another save is refused there: it is stored while its sender
// waits or not at all.
struct Nested {
  const char* name;
  quint32 code;
  QString text;
  std::function<void(ManagerOnFixture&)> after;  // what the message did, checked after the save
  bool taken = true;                             // the sender's answer
};

class SaveWithNestedMessage : public LessonSaveTest, public ::testing::WithParamInterface<Nested> {};

TEST_P(SaveWithNestedMessage, IsHandledAfterTheSave) {
  const Nested& n = GetParam();
  // The lesson as its author is given it, then another machine's change.
  Aula a = given(120);
  ASSERT_TRUE(runSql(m.in.ruvoMdb(), {"UPDATE SP_SubPecas SET SP_Texto = 'da outra' WHERE AU_Cod = 120 AND "
                                      "SP_SeqPeca = 1 AND SP_SeqSubPeca = 1"}));
  bool arrived = false;
  m.boxes.setNextAnswer(vbYes);
  m.boxes.whileOpen(
      LessonSave::perguntaConflito(
          120, true,
          {QStringLiteral("peça 1, parte 1 (\"b11\"): texto \"da outra\" na gravada, \"b11\" na sua")}),
      [&] {
        arrived = true;
        EXPECT_EQ(m.message(n.code, n.text), n.taken);
        EXPECT_TRUE(m.message(MSG_ALUNO, QStringLiteral("7")));  // and one more: the order is kept
      });
  a.Pecas(1, 1).Texto = QStringLiteral("b11");
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  ASSERT_TRUE(arrived) << m.boxes.prompts().join(" | ").toStdString();
  QStringList expected;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) {
      const QString n = QString::number(i) + QString::number(j);
      expected << QStringLiteral("%1\t%2\t").arg(i).arg(j) +
                      (i + j == 2 ? QStringLiteral("b") : QStringLiteral("a")) + n + QStringLiteral("\t2\t0");
    }
  EXPECT_EQ(pieces(120), expected);
  EXPECT_EQ(modes(120).size(), 5);
  EXPECT_EQ(options(120), (QStringList{"901\t0\t0\tvelha 1", "902\t0\t0\tvelha 2"}));
  QCoreApplication::processEvents();
  EXPECT_EQ(m.core->state().AlunoInformado, 7);
  EXPECT_EQ(m.core->gate().queued(), 0);
  if (n.after) n.after(m);
}

INSTANTIATE_TEST_SUITE_P(
    EntryPoints, SaveWithNestedMessage,
    ::testing::Values(Nested{"AnotherSave", MSG_GRAVA_AULA, aula(105, 1, 1).Monta_TextoAula(),
                             [](ManagerOnFixture& f) {
                               EXPECT_TRUE(queryRows(f.in.ruvoMdb(),
                                                     "SELECT SP_Texto FROM SP_SubPecas WHERE AU_Cod = 105")
                                               .isEmpty());
                             },
                             false},
                      Nested{"LessonEditor", MSG_PEDE_AULA, "101", nullptr},
                      Nested{"ChoiceLesson", MSG_ESCOLHA, "(CARAULA)101", nullptr},
                      Nested{"ChoiceScript", MSG_ESCOLHA, "(CODROT)40", nullptr},
                      Nested{"Lesson", MSG_EXECUTA_AULA, "101",
                             [](ManagerOnFixture& f) { EXPECT_EQ(f.core->state().AulaAtual, 101); }},
                      Nested{"Script", MSG_EXECUTA_ROTEIRO, "40",
                             [](ManagerOnFixture& f) { EXPECT_EQ(f.core->state().RoteiroAtual, 40); }},
                      Nested{"Disciplines", MSG_LISTA_DISCIPLINAS, "EX", nullptr},
                      Nested{"Projects", MSG_LISTA_PROJETOS, "1", nullptr},
                      Nested{"Scripts", MSG_LISTA_ROTEIROS, "1;1;1;1;1;1", nullptr},
                      Nested{"Selection", MSG_SELECIONA_ROTEIROS, "0\tClick", nullptr},
                      Nested{"ScriptMedia", MSG_AULAS_ROTEIRO, "40", nullptr},
                      Nested{"History", MSG_HISTORICO, "a\tb\tc\td\te\t40\r\n", nullptr},
                      Nested{"Courses", MSG_LISTA_CURSOS, "", nullptr},
                      Nested{"DisciplineNames", MSG_NOMES_DISCIPLINAS, "", nullptr},
                      Nested{"ScriptsOfDiscipline", MSG_ROTEIROS_DISCIPLINA, "0\r\nx\t40\r\n", nullptr},
                      Nested{"Manuals", MSG_MANUAIS_JOGOS, "MANUAL", nullptr},
                      Nested{"Class", MSG_CLASSE, "5",
                             [](ManagerOnFixture& f) { EXPECT_EQ(f.core->state().ClasseInformada, 5); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that arrives while a handler runs is refused at once, whatever its
// text: its author keeps the edit, and nothing is stored once the handler
// is over. Sent when the manager is free, it is stored or refused by itself.
TEST_F(LessonSaveTest, ASaveArrivingInsideAHandlerIsRefusedAndNeverStoredLater) {
  const QString edited = asGiven(aula(105, 1, 1));
  m.core->gate().run([&] {
    EXPECT_FALSE(m.message(MSG_GRAVA_AULA, aula(999, 1, 1).Monta_TextoAula()));
    EXPECT_FALSE(m.message(MSG_GRAVA_AULA, edited));
  });
  EXPECT_EQ(m.core->gate().queued(), 0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(pieces(105).isEmpty());
  EXPECT_TRUE(m.boxes.shown().isEmpty());
  EXPECT_FALSE(m.message(MSG_GRAVA_AULA, aula(999, 1, 1).Monta_TextoAula()));
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, edited));
  EXPECT_EQ(pieces(105), QStringList{"1\t1\tb11\t0\t0"});
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_TRUE(m.boxes.shown().front().prompt.startsWith(QStringLiteral("A aula 999 não foi gravada")));
}

// Options saved are read again: the authoring text and the pupils' text carry
// the new option, and a second edit does not write the old one back.
TEST_F(LessonSaveTest, TextsAfterASaveCarryWhatWasStored) {
  auto editOption = [&](const QString& optionText, const QString& pieceText) {
    Aula a = given(101);
    a.Pecas(1, 1).Texto = pieceText;
    if (!optionText.isEmpty()) a.Opcoes(2).Texto = optionText;
    EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  };
  editOption(QStringLiteral("nova op"), QStringLiteral("um"));
  EXPECT_TRUE(m.core->texts().PecasAulaRoteiro(101).contains(QStringLiteral("\tnova op\t")));
  EXPECT_TRUE(m.core->texts().TextoAulaBanco(101).contains(QStringLiteral("\tnova op\t")));
  editOption(QString(), QStringLiteral("um de novo"));
  EXPECT_EQ(options(101), QStringList{"902\t2\t102\tnova op"});
}

// A lesson whose kind has commands comes back without the command slots (the
// writer leaves them out): only the option is stored, into the lesson's own
// option row.
TEST_F(LessonSaveTest, CommandSlotsAreNoOptionRows) {
  Aula a = given(101);
  ASSERT_EQ(a.Opcoes.ubound(), 3);
  a.Opcoes(2).Texto = QStringLiteral("trocada");
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  EXPECT_EQ(options(101), QStringList{"902\t2\t102\ttrocada"});
}

// A full disk in the middle of a save: answered false with the reason shown,
// the lesson's rows as they were, and the same save stored once there is room.
TEST_F(LessonSaveTest, AFullDiskStoresNothingAndAnswersFalse) {
  const QStringList before = everything(120);
  Aula a = aula(120, 3, 2, 2);
  a.Pecas(2, 2).Texto = QStringLiteral("cheio");
  a.Revisao = given(120).Revisao;
  // Every write must now make a file grow.
  QSqlQuery(m.core->BDAulas().Source()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
  {
    tavelo::test::DiscoCheio cheio(0);
    EXPECT_FALSE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  }
  EXPECT_EQ(everything(120), before);
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_TRUE(m.boxes.shown().front().prompt.startsWith(QStringLiteral("A aula 120 não foi gravada")))
      << m.boxes.shown().front().prompt.toStdString();
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  EXPECT_EQ(pieces(120).value(3), QStringLiteral("2\t2\tcheio\t0\t0"));
  EXPECT_EQ(m.boxes.shown().size(), 1);
}

}  // namespace
}  // namespace tavelo::manager::test

namespace tavelo::manager::test {
namespace {

// Lesson 101 as the author's program holds it, compared item by item with
// the lesson as stored (the authoring text read afresh): what the author sees
// when he opens it again. Nova is not carried by a text read back.
void expectStoredAsAuthored(ManagerOnFixture& m, int code, Aula author) {
  QString text = m.core->texts().PecasAulaRoteiro(code);
  Aula stored;
  ASSERT_TRUE(stored.Le_TextoAula(text).accepted);
  // The pieces he removed are gone and the ones after them moved up.
  std::vector<int> kept;
  for (int i = 1; i <= author.Pecas.ubound(1); ++i)
    if (!author.Pecas(i, 1).Nova) kept.push_back(i);
  if (int(kept.size()) != author.Pecas.ubound(1)) {
    lesson::PieceTable p(int(kept.size()), author.Pecas.ubound(2));
    for (size_t k = 0; k < kept.size(); ++k)
      for (int j = 1; j <= author.Pecas.ubound(2); ++j) p(int(k) + 1, j) = author.Pecas(kept[k], j);
    author.Pecas = p;
  }
  for (int i = author.Pecas.lbound(1); i <= author.Pecas.ubound(1); ++i)
    for (int j = author.Pecas.lbound(2); j <= author.Pecas.ubound(2); ++j) author.Pecas(i, j).Nova = false;
  ASSERT_EQ(stored.Pecas.ubound(1), author.Pecas.ubound(1));
  ASSERT_EQ(stored.Pecas.ubound(2), author.Pecas.ubound(2));
  for (int i = 1; i <= author.Pecas.ubound(1); ++i)
    for (int j = 1; j <= author.Pecas.ubound(2); ++j)
      EXPECT_EQ(stored.Pecas(i, j), author.Pecas(i, j)) << "piece " << i << ", part " << j;
  EXPECT_EQ(stored.Modos, author.Modos);
  EXPECT_EQ(stored.Opcoes, author.Opcoes);
}

// Another machine of the installation stores a lesson between the moment its
// author here is given it and the author's save. Another machine's save is
// made here by writing the rows: every write of a lesson's rows gives it a
// new revision, whichever program makes it.
class SaveOnAShare : public LessonSaveTest {
 protected:
  // The third part of piece 1 gets a figure that exists: a code that names
  // no figure keeps whatever the row found at its place holds.
  void SetUp() override {
    LessonSaveTest::SetUp();
    otherMachine(
        {"UPDATE SP_SubPecas SET FI_Cod = 2 WHERE AU_Cod = 101 AND SP_SeqPeca = 1 AND SP_SeqSubPeca = 3"});
  }
  // The other machine's manager names it in the revisions its writes make.
  void otherMachine(const QStringList& sql) {
    QString error;
    ASSERT_TRUE(runSql(
        m.in.ruvoMdb(),
        sql + QStringList{"UPDATE RV_RevisoesAula SET RV_Maquina = 'sala 2' WHERE RV_Maquina = ''"}, &error))
        << error.toStdString();
  }
  // The lesson's revision as stored: its number and machine.
  QStringList revision(int code) {
    return rows(
        QStringLiteral("SELECT RV_Revisao, RV_Edicao, RV_Maquina FROM RV_RevisoesAula WHERE AU_Cod = %1")
            .arg(code));
  }
  QStringList questions() const {
    QStringList q;
    for (const auto& b : m.boxes.shown())
      if ((b.style & 7) == vbYesNo) q << b.prompt;
    return q;
  }
};

// The author's own saves, one after the other, at the revision he was given
// and then at the one his own save made: nothing is asked, and the lesson
// stored is his each time.
TEST_F(SaveOnAShare, TheAuthorsOwnSavesAskNothing) {
  Aula a = given(101);
  a.Pecas(1, 1).Texto = QStringLiteral("primeira");
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  expectStoredAsAuthored(m, 101, a);
  a.Pecas(2, 1).Texto = QStringLiteral("segunda");
  a.Modos(2).CodModo = 4;
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  expectStoredAsAuthored(m, 101, a);
  EXPECT_TRUE(m.boxes.shown().isEmpty()) << m.boxes.prompts().join(" | ").toStdString();
}

struct ShareCase {
  const char* name;
  QStringList otherMachine;         // what the other machine stored meanwhile
  std::function<void(Aula&)> edit;  // what the author changed
  QString named;                    // in the question
};

class SaveOverAnotherMachinesSave : public SaveOnAShare,
                                    public ::testing::WithParamInterface<std::tuple<ShareCase, int>> {};

// One question for the whole lesson, naming what differs: "Sim" stores the
// author's lesson exactly as he has it, "Não" keeps the other machine's
// exactly as it stored it; never a mix, never a place stored twice.
TEST_P(SaveOverAnotherMachinesSave, AsksOnceForTheWholeLesson) {
  const auto& [c, answer] = GetParam();
  Aula a = given(101);
  otherMachine(c.otherMachine);
  const QStringList theirs = everything(101);
  c.edit(a);
  m.boxes.setNextAnswer(answer);
  EXPECT_EQ(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()), answer == vbYes);
  const QStringList asked = questions();
  ASSERT_EQ(asked.size(), 1) << m.boxes.prompts().join(" | ").toStdString();
  EXPECT_TRUE(asked.front().startsWith(QStringLiteral("A aula 101 foi gravada em outra máquina")))
      << asked.front().toStdString();
  EXPECT_TRUE(asked.front().contains(c.named)) << asked.front().toStdString();
  EXPECT_EQ(m.boxes.shown().front().style & vbDefaultButton2, vbDefaultButton2)
      << "keeping theirs is the default";
  if (answer == vbYes) {
    expectStoredAsAuthored(m, 101, a);
  } else {
    EXPECT_EQ(everything(101), theirs);
    // The author chose: no notice of a refused save.
    EXPECT_EQ(m.boxes.shown().size(), 1);
  }
  // No place of the lesson is held by two rows.
  EXPECT_TRUE(queryRows(m.in.ruvoMdb(),
                        "SELECT SP_SeqPeca, SP_SeqSubPeca FROM SP_SubPecas WHERE AU_Cod = 101 "
                        "GROUP BY 1, 2 HAVING count(*) > 1")
                  .isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveOverAnotherMachinesSave,
    ::testing::Combine(
        ::testing::Values(
            ShareCase{
                "SamePiece",
                {"UPDATE SP_SubPecas SET SP_Texto = 'da outra' WHERE AU_Cod = 101 AND SP_SeqPeca = 1 AND "
                 "SP_SeqSubPeca = 1"},
                [](Aula& a) { a.Pecas(1, 1).Texto = QStringLiteral("minha"); },
                QStringLiteral("texto \"da outra\" na gravada, \"minha\" na sua")},
            // The other machine's change is not in the author's item: still
            // the whole lesson, still asked, the option named.
            ShareCase{
                "AnotherItem",
                {"UPDATE OA_OpcoesDeAula SET OA_Texto = 'da outra' WHERE AU_Cod = 101"},
                [](Aula& a) { a.Pecas(2, 1).Texto = QStringLiteral("quatro editado"); },
                QStringLiteral("opção do comando 902: texto \"da outra\" na gravada, \"texto op\" na sua")},
            // The other machine removed piece 1 (piece 2 moved up) while the
            // author edited piece 2.
            ShareCase{"PieceRemovedThereEditedHere",
                      {"DELETE FROM SP_SubPecas WHERE AU_Cod = 101 AND SP_SeqPeca = 1",
                       "UPDATE SP_SubPecas SET SP_SeqPeca = 1 WHERE AU_Cod = 101 AND SP_SeqPeca = 2"},
                      [](Aula& a) { a.Pecas(2, 1).Texto = QStringLiteral("quatro editado"); },
                      QStringLiteral("peça 2, parte 1 (\"quatro editado\"): só na sua")},
            // Both added a word at the same place.
            ShareCase{
                "PieceAddedOnBoth",
                {"INSERT INTO SP_SubPecas VALUES (101, 3, 1, 0, 0, 0, 0, '0', 'palavra deles', '')"},
                [](Aula& a) {
                  lesson::PieceTable p(3, 3);
                  for (int i = 1; i <= 2; ++i)
                    for (int j = 1; j <= 3; ++j) p(i, j) = a.Pecas(i, j);
                  p(3, 1).Texto = QStringLiteral("palavra minha");
                  p(3, 1).Opcao = QStringLiteral("0");
                  a.Pecas = p;
                },
                QStringLiteral("peça 3, parte 1 (\"palavra minha\"): texto \"palavra deles\" na gravada, "
                               "\"palavra minha\" na sua")},
            // The other machine added a word beyond the author's pieces:
            // named, and gone when the author writes his lesson over it.
            ShareCase{"PieceAddedThereOnly",
                      {"INSERT INTO SP_SubPecas VALUES (101, 3, 1, 0, 0, 0, 0, '0', 'palavra deles', '')"},
                      [](Aula& a) { a.Pecas(1, 1).Texto = QStringLiteral("minha"); },
                      QStringLiteral("peça 3, parte 1 (\"palavra deles\"): só na gravada")},
            // ... and the author removed a piece: his lesson has one piece,
            // never an empty place between it and the other machine's word.
            ShareCase{"PieceAddedThereOneRemovedHere",
                      {"INSERT INTO SP_SubPecas VALUES (101, 3, 1, 0, 0, 0, 0, '0', 'palavra deles', '')"},
                      [](Aula& a) { a.Pecas(1, 1).Nova = true; },
                      QStringLiteral("peça 3, parte 1 (\"palavra deles\"): só na gravada")},
            ShareCase{"ModeAddedThere",
                      {"INSERT INTO SM_SubModos VALUES (101, 3, 1, 9, 0, 0, 0, 0)"},
                      [](Aula& a) { a.Modos(1).CodModo = 6; },
                      QStringLiteral("modo 3: só na gravada")}),
        ::testing::Values(int(vbYes), int(vbNo))),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == vbYes ? "Yes" : "No");
    });

// The lesson text this manager builds for a pupil (the walk, a choice
// lesson, a launch) between the author's opening and his save tells nothing
// of what the author was given: the other machine's save is still asked about.
TEST_F(SaveOnAShare, TextsBuiltForPupilsMeanwhileDoNotHideAnotherMachinesSave) {
  Aula a = given(101);
  otherMachine({"UPDATE SP_SubPecas SET SP_Texto = 'da outra' WHERE AU_Cod = 101 AND SP_SeqPeca = 2"});
  ASSERT_TRUE(m.core->texts().LeTextoAula(101).ok());
  ASSERT_TRUE(m.core->texts().LeTextoAutoria(101).ok());
  m.message(MSG_ESCOLHA, QStringLiteral("(CARAULA)101"));
  m.message(MSG_EXECUTA_AULA, QStringLiteral("101"));
  QCoreApplication::processEvents();
  m.boxes.clear();
  a.Pecas(1, 1).Texto = QStringLiteral("minha");
  m.boxes.setNextAnswer(vbNo);
  EXPECT_FALSE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  EXPECT_EQ(questions().size(), 1) << m.boxes.prompts().join(" | ").toStdString();
  EXPECT_EQ(
      queryRows(m.in.ruvoMdb(), "SELECT SP_Texto FROM SP_SubPecas WHERE AU_Cod = 101 AND SP_SeqPeca = 2"),
      QStringList{"da outra"});
}

// A revision is never the same twice: an editing whose saves come before and
// after another machine's does not bring back the revision an author was
// given in between, and that author's save is asked about.
TEST_F(SaveOnAShare, AnEditingSavingAgainDoesNotBringBackARevisionGivenOut) {
  Aula b = given(101);
  b.Pecas(1, 1).Texto = QStringLiteral("b primeira");
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, b.Monta_TextoAula()));
  Aula c = given(101);  // after b's first save
  Aula a = given(101);
  a.Pecas(2, 1).Texto = QStringLiteral("de a");
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  b.Pecas(1, 1).Texto = QStringLiteral("b segunda");
  m.boxes.setNextAnswer(vbYes);
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, b.Monta_TextoAula()));
  ASSERT_EQ(questions().size(), 1) << "b's save over a's";
  c.Pecas(1, 3).Texto = QStringLiteral("de c");
  m.boxes.setNextAnswer(vbNo);
  EXPECT_FALSE(m.message(MSG_GRAVA_AULA, c.Monta_TextoAula()));
  EXPECT_EQ(questions().size(), 2) << m.boxes.prompts().join(" | ").toStdString();
  expectStoredAsAuthored(m, 101, b);
}

// A manager started after the author was given the lesson (the first one
// closed, or another machine's) knows what he was given from his text.
TEST_F(SaveOnAShare, AManagerStartedAfterTheAuthorWasGivenTheLessonStillAsks) {
  Aula a = given(101);
  Aula mine = given(101);
  const auto restarted = [&] {
    auto core = std::make_unique<ManagerCore>();
    core->runner().setWindowWait(0);
    const CommandOptions o = core->LeParametros(QStringLiteral("/cfg:") + m.in.cfgFile);
    core->LeCursoCfg();
    EXPECT_TRUE(core->AbreBancoAulas());
    core->afterLoad(o);
    return core;
  };
  m.core.reset();
  m.core = restarted();
  otherMachine({"UPDATE SP_SubPecas SET SP_Texto = 'da outra' WHERE AU_Cod = 101 AND SP_SeqPeca = 2"});
  a.Pecas(1, 1).Texto = QStringLiteral("minha");
  m.boxes.setNextAnswer(vbNo);
  EXPECT_FALSE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  EXPECT_EQ(questions().size(), 1) << m.boxes.prompts().join(" | ").toStdString();
  EXPECT_EQ(pieces(101).value(3), QStringLiteral("2\t1\tda outra\t0\t0"));

  // Given the lesson as stored now, saved by a manager started after that: his own, nothing asked.
  m.boxes.clear();
  mine = given(101);
  mine.Pecas(1, 1).Texto = QStringLiteral("minha");
  m.core.reset();
  m.core = restarted();
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, mine.Monta_TextoAula()));
  EXPECT_TRUE(questions().isEmpty()) << m.boxes.prompts().join(" | ").toStdString();
  expectStoredAsAuthored(m, 101, mine);
}

// "Não" keeps the other machine's lesson and reopens it for the author: the
// program that sent the save gets the lesson as stored now inside its
// answer, naming the editing it replaces, so that it knows, as the answer
// comes, that its author's work is settled.
TEST_F(SaveOnAShare, KeepingTheOtherMachinesReopensTheLessonForTheAuthor) {
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow player(caption::Player);
  Aula a = given(101);
  const auto editing = lesson::Le_Revisao(a.Revisao);
  ASSERT_TRUE(editing);
  otherMachine({"UPDATE SP_SubPecas SET SP_Texto = 'da outra' WHERE AU_Cod = 101 AND SP_SeqPeca = 2"});
  a.Pecas(1, 1).Texto = QStringLiteral("minha");
  m.boxes.setNextAnswer(vbNo);
  EXPECT_FALSE(m.core->TrataWM_COPYDATA(player.handle(), MSG_GRAVA_AULA, a.Monta_TextoAula()));
  ASSERT_EQ(player.received.size(), 1) << "the lesson as stored comes inside the answer";
  const Received& r = player.received.front();
  EXPECT_EQ(r.code, quint32(MSG_TEXTO_AULA));
  QString text = r.text.left(r.text.indexOf(QStringLiteral("<TA>")));
  const auto reopened = lesson::Le_Revisao(lesson::Corta_TextoAula(text).revisao);
  ASSERT_TRUE(reopened) << text.toStdString();
  EXPECT_EQ(reopened->reabre, editing->edicao);
  EXPECT_NE(reopened->edicao, editing->edicao);
  Aula b;
  ASSERT_TRUE(b.Le_TextoAula(text).accepted);
  EXPECT_EQ(b.Pecas(2, 1).Texto, QStringLiteral("da outra"));
  EXPECT_EQ(b.Pecas(1, 1).Texto, QStringLiteral("um"));

  // Edited in its turn, the reopened lesson is saved without a question.
  m.boxes.clear();
  b.Pecas(1, 1).Texto = QStringLiteral("minha de novo");
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, b.Monta_TextoAula()));
  EXPECT_TRUE(questions().isEmpty()) << m.boxes.prompts().join(" | ").toStdString();
  EXPECT_EQ(pieces(101).value(3), QStringLiteral("2\t1\tda outra\t0\t0"));
}

// A save that changes no row keeps the lesson's revision, whatever sends it
// (the lesson as given, the spatial editors' authoring copy of 7 pieces of 10
// parts): another author, given the lesson before it, then saves his change
// without a question.
TEST_F(SaveOnAShare, ASaveThatChangesNothingKeepsTheRevision) {
  const auto copiaDeMontagem = [](Aula a) {
    lesson::PieceTable t(7, 10);
    for (int i = 1; i <= 7; ++i)
      for (int j = 1; j <= 10; ++j) t(i, j).Nova = true;
    for (int i = 1; i <= a.Pecas.ubound(1); ++i)
      for (int j = 1; j <= a.Pecas.ubound(2); ++j) t(i, j) = a.Pecas(i, j);
    a.Pecas = t;
    return a;
  };
  const struct {
    const char* name;
    std::function<Aula(const Aula&)> sent;
  } cases[] = {{"AsGiven", [](const Aula& a) { return a; }}, {"AuthoringCopy", copiaDeMontagem}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.boxes.clear();
    Aula other = given(101);
    const Aula a = given(101);
    const QStringList before = everything(101);
    const QStringList revisionBefore = revision(101);
    EXPECT_TRUE(m.message(MSG_GRAVA_AULA, c.sent(a).Monta_TextoAula()));
    EXPECT_EQ(everything(101), before);
    EXPECT_EQ(revision(101), revisionBefore);
    other.Pecas(1, 2).Texto = QStringLiteral("do outro");
    EXPECT_TRUE(m.message(MSG_GRAVA_AULA, other.Monta_TextoAula()));
    EXPECT_TRUE(questions().isEmpty()) << m.boxes.prompts().join(" | ").toStdString();
    expectStoredAsAuthored(m, 101, other);
  }
}

// An author whose save found the lesson stored as he sent it (another author
// made the same change first) has seen what is stored: his next change is
// his own and is stored without a question, whoever made the matching save.
TEST_F(SaveOnAShare, ASaveThatFoundItsLessonStoredLeavesTheNextChangeTheAuthors) {
  const struct {
    const char* name;
    std::function<void(const Aula&)> first;  // stores the same change before the author
  } cases[] = {
      {"AnotherEditing",
       [this](const Aula& a) { EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula())); }},
      {"AnotherMachine",
       [this](const Aula& a) {
         otherMachine({QStringLiteral("UPDATE SP_SubPecas SET SP_Texto = '%1' WHERE AU_Cod = 101 AND "
                                      "SP_SeqPeca = 2 AND SP_SeqSubPeca = 1")
                           .arg(a.Pecas(2, 1).Texto)});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.boxes.clear();
    Aula mine = given(101);
    Aula theirs = given(101);
    theirs.Pecas(2, 1).Texto = QStringLiteral("igual, %1").arg(QLatin1String(c.name));
    c.first(theirs);
    mine.Pecas(2, 1).Texto = theirs.Pecas(2, 1).Texto;
    EXPECT_TRUE(m.message(MSG_GRAVA_AULA, mine.Monta_TextoAula()));
    mine.Pecas(1, 1).Texto = QStringLiteral("depois, %1").arg(QLatin1String(c.name));
    EXPECT_TRUE(m.message(MSG_GRAVA_AULA, mine.Monta_TextoAula()));
    EXPECT_TRUE(questions().isEmpty()) << m.boxes.prompts().join(" | ").toStdString();
    expectStoredAsAuthored(m, 101, mine);
  }
}

// The question says who saved the lesson since the author was given it, as
// its revision tells: another machine, by its name; another editing on this
// machine; or another program, which names no machine.
TEST_F(SaveOnAShare, TheQuestionSaysWhoSavedSince) {
  const struct {
    const char* name;
    QString machine;
    QString says;
  } cases[] = {
      {"AnotherMachine", QStringLiteral("sala 2"), QStringLiteral("foi gravada em outra máquina (sala 2)")},
      {"ThisMachine", maquinaAtual(), QStringLiteral("foi gravada de novo nesta máquina")},
      {"AnotherProgram", QString(), QStringLiteral("foi alterada por outro programa")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.boxes.clear();
    Aula a = given(101);
    QString error;
    ASSERT_TRUE(runSql(
        m.in.ruvoMdb(),
        {QStringLiteral("UPDATE SP_SubPecas SET SP_Texto = '%1' WHERE AU_Cod = 101 AND SP_SeqPeca = 2")
             .arg(QLatin1String(c.name)),
         QStringLiteral("UPDATE RV_RevisoesAula SET RV_Maquina = '%1' WHERE AU_Cod = 101").arg(c.machine)},
        &error))
        << error.toStdString();
    a.Pecas(1, 1).Texto = QStringLiteral("minha");
    m.boxes.setNextAnswer(vbNo);
    EXPECT_FALSE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
    ASSERT_EQ(questions().size(), 1) << m.boxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(questions().front().contains(c.says)) << questions().front().toStdString();
    if (c.machine != QLatin1String("sala 2")) {
      EXPECT_FALSE(questions().front().contains(QStringLiteral("outra máquina")))
          << questions().front().toStdString();
    }
  }
}

// A grid's words are named by their letters, first cell and direction, a
// worksheet's cells by their column and row, its formulas as the sheet shows
// them, and the steering and path editors' pieces by their frames and boxes
// ("Peça 1" holds the lesson's second piece): what the author sees on his
// screen, never the stored form.
TEST_F(SaveOnAShare, GridWordsAndSheetCellsAreNamedAsTheirAuthorSeesThem) {
  otherMachine(
      {"INSERT INTO AU_Aulas VALUES (130, 'Grade', 15, 0), (131, 'Planilha', 22, 0), "
       "(132, 'Percurso', 12, 0), (133, 'Direção', 11, 0)",
       "INSERT INTO SP_SubPecas VALUES (130, 1, 1, 0, 0, 0, 0, '', '8/8', ''), "
       "(130, 2, 1, 0, 0, 0, 0, '', 'CA!SA$11$2', ''), (131, 1, 1, 0, 0, 0, 0, '', '5', '0'), "
       "(131, 3, 2, 0, 0, 0, 0, '', '<A1+B1>', ''), (132, 1, 3, 0, 0, 0, 0, '', 'N', ''), "
       "(132, 2, 1, 0, 0, 0, 0, '', '0.15', '8/30&25/62'), (132, 2, 2, 0, 0, 0, 0, '', '100', ''), "
       "(133, 2, 1, 0, 0, 0, 0, '', '0.15', '')",
       "INSERT INTO SM_SubModos VALUES (130, 1, 1, 1, -1, 0, 0, 0), (131, 1, 1, 3, 0, 0, 0, 0)"});
  const struct {
    const char* name;
    int code;
    QString theirs;  // the other machine's change
    std::function<void(Aula&)> edit;
    QStringList named;
  } cases[] = {
      {"Grid",
       130,
       "UPDATE SP_SubPecas SET SP_Texto = 'CASO$11$2' WHERE AU_Cod = 130 AND SP_SeqPeca = 2",
       [](Aula& a) { a.Pecas(2, 1).Texto = QStringLiteral("CO!S<>A$20$1"); },
       {QStringLiteral(
           "palavra \"COS<A\" (linha 3, coluna 4, vertical): palavra \"CASO\" (linha 2, coluna 3, "
           "horizontal) na gravada, \"COS<A\" (linha 3, coluna 4, vertical) na sua")}},
      {"Worksheet",
       131,
       "UPDATE SP_SubPecas SET SP_Texto = '<A1*B1>' WHERE AU_Cod = 131 AND SP_SeqPeca = 3",
       [](Aula& a) {
         a.Pecas(1, 1).Texto = QStringLiteral("7");
         a.Pecas(1, 1).Contorno = QStringLiteral("-1");
       },
       {QStringLiteral(
            "célula A1: conteúdo \"5\" na gravada, \"7\" na sua; formato em reais \"0\" na gravada, "
            "\"-1\" na sua"),
        QStringLiteral("célula B3: conteúdo \"=A1*B1\" na gravada, \"=A1+B1\" na sua")}},
      {"Path",
       132,
       "UPDATE SP_SubPecas SET SP_Texto = '120' WHERE AU_Cod = 132 AND SP_SeqPeca = 2 AND SP_SeqSubPeca = 2",
       [](Aula& a) {
         a.Pecas(2, 1).Texto = QStringLiteral("0.7");
         a.Pecas(2, 1).Contorno = QStringLiteral("1/1&2/2");
         a.Pecas(1, 3).Texto = QStringLiteral("S");
       },
       {QStringLiteral("Peça 1: Vel. \"0.15\" na gravada, \"0.7\" na sua; Caminho \"8/30&25/62\" na gravada, "
                       "\"1/1&2/2\" na sua"),
        QStringLiteral("Peça 1, parte 2: Tamanho \"120\" na gravada, \"100\" na sua"),
        QStringLiteral("opções da aula, parte 3: texto \"N\" na gravada, \"S\" na sua")}},
      {"Steering",
       133,
       "UPDATE SP_SubPecas SET SP_Texto = '0.4' WHERE AU_Cod = 133 AND SP_SeqPeca = 2",
       [](Aula& a) { a.Pecas(2, 1).Texto = QStringLiteral("0.9"); },
       {QStringLiteral("Peça 1: Tempo \"0.4\" na gravada, \"0.9\" na sua")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.boxes.clear();
    Aula a = given(c.code);
    otherMachine({c.theirs});
    c.edit(a);
    m.boxes.setNextAnswer(vbNo);
    EXPECT_FALSE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
    ASSERT_EQ(questions().size(), 1) << m.boxes.prompts().join(" | ").toStdString();
    for (const QString& n : c.named)
      EXPECT_TRUE(questions().front().contains(n)) << questions().front().toStdString();
    EXPECT_FALSE(questions().front().contains(QStringLiteral("peça"))) << questions().front().toStdString();
  }
}

// The lesson editor's author who keeps the other machine's lesson gets it
// back in the lesson editor, where his editing is.
TEST_F(SaveOnAShare, KeepingTheOtherMachinesReopensTheLessonInTheLessonEditor) {
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow editor(caption::LessonEditor);
  ASSERT_TRUE(m.core->TrataWM_COPYDATA(editor.handle(), MSG_PEDE_AULA, QStringLiteral("101")));
  ASSERT_TRUE(waitFor([&] { return !editor.received.isEmpty(); }, 5000));
  Aula a;
  ASSERT_TRUE(a.Le_TextoAula(editor.received.front().text).accepted);
  const auto editing = lesson::Le_Revisao(a.Revisao);
  ASSERT_TRUE(editing);
  otherMachine({"UPDATE SP_SubPecas SET SP_Texto = 'da outra' WHERE AU_Cod = 101 AND SP_SeqPeca = 2"});
  a.Pecas(1, 1).Texto = QStringLiteral("minha");
  m.boxes.setNextAnswer(vbNo);
  EXPECT_FALSE(m.core->TrataWM_COPYDATA(editor.handle(), MSG_GRAVA_AULA, a.Monta_TextoAula()));
  ASSERT_TRUE(waitFor([&] { return editor.received.size() > 1; }, 5000))
      << m.boxes.prompts().join(" | ").toStdString();
  EXPECT_EQ(editor.received.back().code, quint32(MSG_PEDE_AULA));
  QString text = editor.received.back().text;
  const auto reopened = lesson::Le_Revisao(lesson::Corta_TextoAula(text).revisao);
  ASSERT_TRUE(reopened) << text.toStdString();
  EXPECT_EQ(reopened->reabre, editing->edicao);
  Aula b;
  ASSERT_TRUE(b.Le_TextoAula(text).accepted);
  EXPECT_EQ(b.Pecas(2, 1).Texto, QStringLiteral("da outra"));
  EXPECT_EQ(b.Pecas(1, 1).Texto, QStringLiteral("um"));
}

// Another machine stores the lesson again while the author is asked: his
// "Sim" was about the lesson he was shown, so he is asked about the new one,
// and what he answers then is what happens.
TEST_F(SaveOnAShare, AnotherSaveWhileTheQuestionIsUpIsAskedAboutInItsTurn) {
  const auto piece = [](int i, int j, const char* text) {
    return QStringLiteral(
               "UPDATE SP_SubPecas SET SP_Texto = '%3' WHERE AU_Cod = 101 AND SP_SeqPeca = %1 AND "
               "SP_SeqSubPeca = %2")
        .arg(i)
        .arg(j)
        .arg(QLatin1String(text));
  };
  for (const int last : {int(vbYes), int(vbNo)}) {
    SCOPED_TRACE(last == vbYes ? "Sim, Sim" : "Sim, Não");
    otherMachine({piece(1, 1, "um"), piece(1, 3, "tres"), piece(2, 1, "quatro")});
    m.boxes.clear();
    Aula a = given(101);
    otherMachine({piece(2, 1, "da outra")});
    a.Pecas(1, 1).Texto = QStringLiteral("minha");
    m.boxes.whileOpen(
        LessonSave::perguntaConflito(
            101, true,
            {QStringLiteral("peça 1, parte 1 (\"minha\"): texto \"um\" na gravada, \"minha\" na sua"),
             QStringLiteral(
                 "peça 2, parte 1 (\"quatro\"): texto \"da outra\" na gravada, \"quatro\" na sua")},
            QStringLiteral("sala 2")),
        [&] { otherMachine({piece(1, 3, "de novo")}); });
    m.boxes.setAnswers({vbYes, last});
    EXPECT_EQ(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()), last == vbYes);
    const QStringList asked = questions();
    ASSERT_EQ(asked.size(), 2) << m.boxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(asked.back().contains(QStringLiteral("texto \"de novo\" na gravada, \"tres\" na sua")))
        << asked.back().toStdString();
    if (last == vbYes)
      expectStoredAsAuthored(m, 101, a);
    else
      EXPECT_EQ(pieces(101).value(2), QStringLiteral("1\t3\tde novo\t2\t0"));
  }
}

// A text that carries no revision (an older program's, or one the manager did
// not hand out to be edited) cannot tell whether another machine saved the
// lesson: where what is stored differs from it, the author is asked.
TEST_F(SaveOnAShare, ATextWithoutARevisionIsAskedAboutWhereItDiffers) {
  QString text = m.core->texts().PecasAulaRoteiro(101);
  Aula a;
  ASSERT_TRUE(a.Le_TextoAula(text).accepted);
  ASSERT_TRUE(a.Revisao.isEmpty());
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  EXPECT_TRUE(questions().isEmpty()) << "the same lesson: nothing to ask";
  a.Pecas(1, 1).Texto = QStringLiteral("minha");
  m.boxes.setNextAnswer(vbYes);
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  ASSERT_EQ(questions().size(), 1);
  EXPECT_TRUE(questions().front().startsWith(QStringLiteral("A aula 101 veio sem a revisão")))
      << questions().front().toStdString();
  expectStoredAsAuthored(m, 101, a);
}

// null, "" and "0" are three values: each is stored as the author sent it
// (the text carries null as the empty field, so what is null stays so where
// the author left the field empty).
TEST_F(SaveOnAShare, NullEmptyAndZeroAreThreeValues) {
  struct Case {
    const char* what;
    int part;       // of piece 1 of lesson 101
    QString typed;  // the author's text there
    const char* stored;
  };
  // Part 2's text is null, part 1's option is "0".
  const Case cases[] = {{"empty where null", 2, QString(), "NULL"},
                        {"zero where null", 2, QStringLiteral("0"), "'0'"},
                        {"empty where zero", 1, QString(), "''"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Aula a = given(101);
    if (c.part == 2)
      a.Pecas(1, 2).Texto = c.typed;
    else
      a.Pecas(1, 1).Opcao = c.typed;
    EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
    const QString column = c.part == 2 ? QStringLiteral("SP_Texto") : QStringLiteral("SP_Opcao");
    EXPECT_EQ(
        queryRows(m.in.ruvoMdb(), QStringLiteral("SELECT quote(%1) FROM SP_SubPecas WHERE AU_Cod = 101 AND "
                                                 "SP_SeqPeca = 1 AND SP_SeqSubPeca = %2")
                                      .arg(column)
                                      .arg(c.part)),
        QStringList{QString::fromLatin1(c.stored)});
  }
}

// A place stored in two rows: the lesson programs show the later one, and
// the author's edit goes there; the row nobody was shown goes.
TEST_F(SaveOnAShare, APlaceStoredInTwoRowsEndsWithTheAuthorsRow) {
  otherMachine({"INSERT INTO SP_SubPecas VALUES (101, 1, 1, 0, 1, 1, 1, '0', 'mostrada', '')"});
  Aula a = given(101);
  ASSERT_EQ(a.Pecas(1, 1).Texto, QStringLiteral("mostrada"));
  a.Pecas(1, 1).Texto = QStringLiteral("editada");
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  EXPECT_EQ(
      queryRows(
          m.in.ruvoMdb(),
          "SELECT SP_Texto FROM SP_SubPecas WHERE AU_Cod = 101 AND SP_SeqPeca = 1 AND SP_SeqSubPeca = 1"),
      QStringList{"editada"});
  expectStoredAsAuthored(m, 101, a);
  EXPECT_TRUE(questions().isEmpty()) << m.boxes.prompts().join(" | ").toStdString();
}

// Every write of a lesson's rows, whichever table and whatever program makes
// it, gives that lesson a new revision and leaves the others' as they are.
TEST_F(SaveOnAShare, EveryWriteOfALessonsRowsGivesItANewRevision) {
  const auto revision = [&](int code) { return leRevisao(m.core->BDAulas().Source(), code)->revisao; };
  const QStringList writes = {
      "INSERT INTO SP_SubPecas VALUES (101, 3, 1, 0, 0, 0, 0, '', 'nova', '')",
      "UPDATE SP_SubPecas SET SP_Texto = 'outra' WHERE AU_Cod = 101 AND SP_SeqPeca = 3",
      "DELETE FROM SP_SubPecas WHERE AU_Cod = 101 AND SP_SeqPeca = 3",
      "INSERT INTO SM_SubModos VALUES (101, 3, 1, 1, 0, 0, 0, 0)",
      "UPDATE SM_SubModos SET MD_Cod = 4 WHERE AU_Cod = 101 AND SM_Sequencia = 3",
      "DELETE FROM SM_SubModos WHERE AU_Cod = 101 AND SM_Sequencia = 3",
      "INSERT INTO OA_OpcoesDeAula VALUES (101, 901, 0, 0, 'nova')",
      "UPDATE OA_OpcoesDeAula SET OA_Texto = 'outra' WHERE AU_Cod = 101 AND CM_Cod = 901",
      "DELETE FROM OA_OpcoesDeAula WHERE AU_Cod = 101 AND CM_Cod = 901",
      // A row moved to another lesson changes both.
      "UPDATE SP_SubPecas SET AU_Cod = 103 WHERE AU_Cod = 101 AND SP_SeqPeca = 2"};
  for (const QString& w : writes) {
    SCOPED_TRACE(w.toStdString());
    const qint64 before = revision(101);
    const qint64 other = revision(102);
    const qint64 moved = revision(103);
    otherMachine({w});
    EXPECT_NE(revision(101), before);
    EXPECT_EQ(revision(102), other);
    if (w.contains(QStringLiteral("AU_Cod = 103"))) {
      EXPECT_NE(revision(103), moved);
    }
  }
}

// The lesson editor is given the lesson only whole: a text longer than one
// message is not sent, and the teacher hears which lesson and why.
TEST_F(SaveOnAShare, ALessonTooLongForOneMessageIsNotSentToTheEditor) {
  PeerWindow editor(caption::LessonEditor);
  otherMachine({QStringLiteral("UPDATE SP_SubPecas SET SP_Texto = '%1' WHERE AU_Cod = 101 AND SP_SeqPeca = 2")
                    .arg(QString(210000, QLatin1Char('x')))});
  EXPECT_TRUE(m.message(MSG_PEDE_AULA, QStringLiteral("101")));
  QCoreApplication::processEvents();
  EXPECT_TRUE(editor.received.isEmpty());
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_TRUE(m.boxes.shown().front().prompt.startsWith(
      QStringLiteral("A aula 101 (Aula um) não pode ser enviada: seu texto tem ")))
      << m.boxes.shown().front().prompt.toStdString();
}

}  // namespace
}  // namespace tavelo::manager::test
