// Storing an edited lesson (2119) on the fixture database: pieces matched by
// their numbers, removed pieces and the ones after them moving up, media found
// by code or by file name, modes matched by number and options by command, rejected
// texts and refused writes leaving the database as it was and answered false
// with their reason shown, texts read afresh after a save, and messages that
// arrive during a save handled after it.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTimer>

#include <functional>

#include "common/db/bd.h"
#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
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
  void save(const Aula& a) { m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()); }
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
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, aula(101, 1, 1).Monta_TextoAula()));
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
  QTimer::singleShot(0, [&] { seenByTimer = pieces(120).front(); });
  save(first);
  EXPECT_TRUE(seenByTimer.isEmpty()) << "the timer fired inside the save";
  ASSERT_TRUE(waitFor([&] { return !seenByTimer.isEmpty(); }, 5000));
  EXPECT_EQ(seenByTimer, QStringLiteral("1\t1\tprimeiro\t0\t0"));
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, second.Monta_TextoAula()));
  EXPECT_EQ(pieces(120).front(), QStringLiteral("1\t1\tsegundo\t0\t0"));
  EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

// A choice lesson asked for by the player while lesson 120 (3 by 2) is saved
// reopens the pieces' set with another lesson; handled inside the save, the
// save then found none of lesson 120's rows and added all six again.
TEST_F(LessonSaveTest, AChoiceRequestDuringASaveDoublesNothing) {
  QTimer::singleShot(0, [&] { m.message(MSG_ESCOLHA, QStringLiteral("(CARAULA)101")); });
  save(aula(120, 3, 2));
  QStringList expected;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) expected << QStringLiteral("%1\t%2\tb%1%2\t0\t0").arg(i).arg(j);
  EXPECT_EQ(pieces(120), expected);
  QCoreApplication::processEvents();
  EXPECT_EQ(pieces(120), expected);
}

// Every message that comes while a save asks its author (another machine
// changed the piece the author changed) waits for the box and is handled
// after the save, in order: the lesson's rows are the ones sent, each (i, j)
// once. Another save is refused there: it is stored while its sender waits or
// not at all.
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
  ASSERT_FALSE(m.core->texts().PecasAulaRoteiro(120).isEmpty());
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
  Aula a = aula(120, 3, 2, 2);
  a.Opcoes.redim(1);
  a.Opcoes(1) = {QStringLiteral("nova"), {}, {}, 0, {}, 0, {}, 901, false};
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  ASSERT_TRUE(arrived) << m.boxes.prompts().join(" | ").toStdString();
  QStringList expected;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) expected << QStringLiteral("%1\t%2\tb%1%2\t0\t0").arg(i).arg(j);
  EXPECT_EQ(pieces(120), expected);
  EXPECT_EQ(modes(120).size(), 2);
  EXPECT_EQ(options(120), QStringList{"901\t0\t0\tnova"});
  QCoreApplication::processEvents();
  EXPECT_EQ(m.core->state().AlunoAtual, 7);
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
                             [](ManagerOnFixture& f) { EXPECT_EQ(f.core->state().ClasseAtual, 5); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that arrives while a handler runs is refused at once, whatever its
// text: its author keeps the edit, and nothing is stored once the handler
// is over. Sent when the manager is free, it is stored or refused by itself.
TEST_F(LessonSaveTest, ASaveArrivingInsideAHandlerIsRefusedAndNeverStoredLater) {
  m.core->gate().run([&] {
    EXPECT_FALSE(m.message(MSG_GRAVA_AULA, aula(999, 1, 1).Monta_TextoAula()));
    EXPECT_FALSE(m.message(MSG_GRAVA_AULA, aula(105, 1, 1).Monta_TextoAula()));
  });
  EXPECT_EQ(m.core->gate().queued(), 0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(pieces(105).isEmpty());
  EXPECT_TRUE(m.boxes.shown().isEmpty());
  EXPECT_FALSE(m.message(MSG_GRAVA_AULA, aula(999, 1, 1).Monta_TextoAula()));
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, aula(105, 1, 1).Monta_TextoAula()));
  EXPECT_EQ(pieces(105), QStringList{"1\t1\tb11\t0\t0"});
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_TRUE(m.boxes.shown().front().prompt.startsWith(QStringLiteral("A aula 999 não foi gravada")));
}

// Options saved are read again: the authoring text and the pupils' text carry
// the new option, and a second edit does not write the old one back.
TEST_F(LessonSaveTest, TextsAfterASaveCarryWhatWasStored) {
  auto editOption = [&](const QString& optionText, const QString& pieceText) {
    QString text = m.core->texts().PecasAulaRoteiro(101);
    Aula a;
    ASSERT_TRUE(a.Le_TextoAula(text).accepted);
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
  QString text = m.core->texts().PecasAulaRoteiro(101);
  Aula a;
  ASSERT_TRUE(a.Le_TextoAula(text).accepted);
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

// Another machine of the installation stores lesson 101 between the moment
// its author here is given it (the lesson editor's 2120) and the author's save.
class SaveOnAShare : public LessonSaveTest {
 protected:
  Aula given() {
    QString text = m.core->texts().PecasAulaRoteiro(101);
    Aula a;
    EXPECT_TRUE(a.Le_TextoAula(text).accepted);
    return a;
  }
  void otherMachine(const char* sql) { ASSERT_TRUE(runSql(m.in.ruvoMdb(), {QString::fromUtf8(sql)})); }
};

// The author changed only a piece: the other machine's option, mode and
// piece stay, and nobody is asked anything.
TEST_F(SaveOnAShare, WhatTheAuthorDidNotChangeKeepsTheOtherMachinesSave) {
  Aula a = given();
  otherMachine("UPDATE OA_OpcoesDeAula SET OA_Texto = 'da outra' WHERE AU_Cod = 101");
  otherMachine("UPDATE SM_SubModos SET MD_Cod = 5 WHERE AU_Cod = 101 AND SM_Sequencia = 2");
  otherMachine("UPDATE SP_SubPecas SET SP_Texto = 'outra' WHERE AU_Cod = 101 AND SP_SeqPeca = 2");
  a.Pecas(1, 1).Texto = QStringLiteral("um editado");
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  EXPECT_EQ(options(101), QStringList{"902\t2\t102\tda outra"});
  EXPECT_EQ(modes(101), (QStringList{"1\t1\t1\t-1\t0\t-1\t3", "2\t1\t5\t0\t-1\t0\t7"}));
  EXPECT_EQ(pieces(101),
            (QStringList{"1\t1\tum editado\t1\t1", "1\t2\t\t2\t0", "1\t3\ttres\t7\t0", "2\t1\toutra\t0\t0"}));
  EXPECT_TRUE(m.boxes.shown().isEmpty()) << m.boxes.prompts().join(" | ").toStdString();
}

struct ConflictCase {
  const char* name;
  const char* otherMachine;  // what the other machine stored meanwhile
  int answer;                // the author's answer to the question
  QStringList options;       // lesson 101's option rows after the save
  bool stored;
};

class SaveOnAShareBothChanged : public SaveOnAShare, public ::testing::WithParamInterface<ConflictCase> {};

// Both changed the option: the later save asks, once, naming what each
// stored; the author's other change (a piece) is stored unless the save is
// cancelled; the author's next save of the same edit asks nothing again.
TEST_P(SaveOnAShareBothChanged, TheLaterSaveAsks) {
  const ConflictCase& c = GetParam();
  Aula a = given();
  otherMachine(c.otherMachine);
  a.Opcoes(2).Texto = QStringLiteral("minha");
  a.Pecas(2, 1).Texto = QStringLiteral("quatro editado");
  m.boxes.setNextAnswer(c.answer);
  EXPECT_EQ(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()), c.stored);
  ASSERT_GE(m.boxes.shown().size(), 1);
  const QString question = m.boxes.shown().front().prompt;
  EXPECT_TRUE(question.startsWith(QStringLiteral("A aula 101 foi alterada em outra máquina")))
      << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("opção do comando 902"))) << question.toStdString();
  EXPECT_FALSE(m.boxes.shown().front().style & vbAviso);
  EXPECT_EQ(options(101), c.options);
  EXPECT_EQ(pieces(101).value(3),
            c.stored ? QStringLiteral("2\t1\tquatro editado\t0\t0") : QStringLiteral("2\t1\tquatro\t0\t0"));
  if (!c.stored) {
    ASSERT_EQ(m.boxes.shown().size(), 2);
    EXPECT_EQ(m.boxes.shown()[1].prompt,
              QStringLiteral("A aula 101 não foi gravada: a gravação foi cancelada"));
    return;
  }
  EXPECT_EQ(m.boxes.shown().size(), 1);
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
  EXPECT_EQ(m.boxes.shown().size(), 1);
  EXPECT_EQ(options(101), c.options);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveOnAShareBothChanged,
    ::testing::Values(
        ConflictCase{"YesWritesTheAuthors",
                     "UPDATE OA_OpcoesDeAula SET OA_Texto = 'da outra' WHERE AU_Cod = 101",
                     vbYes,
                     {"902\t2\t102\tminha"},
                     true},
        ConflictCase{"NoKeepsTheOtherMachines",
                     "UPDATE OA_OpcoesDeAula SET OA_Texto = 'da outra' WHERE AU_Cod = 101",
                     vbNo,
                     {"902\t2\t102\tda outra"},
                     true},
        ConflictCase{"CancelStoresNothing",
                     "UPDATE OA_OpcoesDeAula SET OA_Texto = 'da outra' WHERE AU_Cod = 101",
                     vbCancel,
                     {"902\t2\t102\tda outra"},
                     false},
        ConflictCase{
            "RemovedThereKeptRemoved", "DELETE FROM OA_OpcoesDeAula WHERE AU_Cod = 101", vbNo, {}, true},
        ConflictCase{"RemovedThereWrittenBack",
                     "DELETE FROM OA_OpcoesDeAula WHERE AU_Cod = 101",
                     vbYes,
                     {"902\t2\t102\tminha"},
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavelo::manager::test
