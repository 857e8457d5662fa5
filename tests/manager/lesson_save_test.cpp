// Storing an edited lesson (2119) on the fixture database: pieces matched by
// their numbers, removed pieces and the ones after them moving up, media found
// by code or by file name, modes and options matched by position, rejected
// texts and refused writes leaving the database as it was, and saves that
// arrive during a save stored after it.
#include <gtest/gtest.h>

#include <QTimer>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "tests/manager/fixture_texts.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::kestal::test {
namespace {

using lesson::Aula;

// Lesson 120 (kind 91): 3 by 2 sub-pieces "a11" ... "a32" with figure 2,
// five modes and two option rows; figure 21 "tigre", sound 21 "rugido".
QStringList saveFixture() {
  QStringList rows{"INSERT INTO AU_Aulas VALUES (120, 'Editada', 91, 0)",
                   "INSERT INTO FI_Figuras VALUES (21, 'tigre')", "INSERT INTO SO_Sons VALUES (21, 'rugido')"};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j)
      rows << QStringLiteral("INSERT INTO SP_SubPecas VALUES (120, %1, %2, 0, 2, 0, 0, '', 'a%1%2', '')").arg(i).arg(j);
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
  for (int k = 1; k <= modes; ++k) a.Modos(k) = {qint16(k), qint16(10 + k), true, false, true, QString::number(k)};
  return a;
}

class LessonSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m.opened); }
  QStringList rows(const QString& sql) { return queryRows(m.in.ruvoMdb(), sql); }
  QStringList pieces(int code) {
    return rows(QStringLiteral("SELECT SP_SeqPeca, SP_SeqSubPeca, SP_Texto, FI_Cod, SO_Cod FROM SP_SubPecas "
                               "WHERE AU_Cod = %1 ORDER BY SP_SeqPeca, SP_SeqSubPeca").arg(code));
  }
  QStringList modes(int code) {
    return rows(QStringLiteral("SELECT SM_Sequencia, AT_Cod, MD_Cod, SM_Figura, SM_Texto, SM_Som, SM_Opcao FROM "
                               "SM_SubModos WHERE AU_Cod = %1 ORDER BY SM_Sequencia").arg(code));
  }
  QStringList options(int code) {
    return rows(QStringLiteral("SELECT CM_Cod, FI_Cod, OA_Aula, OA_Texto FROM OA_OpcoesDeAula WHERE AU_Cod = %1 "
                               "ORDER BY rowid").arg(code));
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
  EXPECT_TRUE(log().contains(QStringLiteral("Figura não encontrado na Tabela FI_Cod=999 - nada.bmp"))) << log().toStdString();
  EXPECT_EQ(log().count(QStringLiteral("\r\n")), 1);
}

TEST_F(LessonSaveTest, FiveModesSavedAsThree) {
  save(aula(120, 3, 2, 3));
  EXPECT_EQ(modes(120), (QStringList{"1\t1\t11\t-1\t0\t-1\t1", "2\t2\t12\t-1\t0\t-1\t2", "3\t3\t13\t-1\t0\t-1\t3"}));
}

struct OptionCase {
  const char* name;
  int lesson;
  int nSlots;
  std::vector<int> named;  // slots with an option (the others are commands)
  QStringList rows;
};

class OptionSaveTest : public LessonSaveTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionSaveTest, MatchedByPosition) {
  const OptionCase& c = GetParam();
  Aula a = aula(c.lesson, 1, 1);
  a.Opcoes.redim(c.nSlots);
  for (int k = 1; k <= c.nSlots; ++k) a.Opcoes(k).Comando = true;
  for (int k : c.named) a.Opcoes(k) = {QStringLiteral("nova %1").arg(k), {}, {}, 0, {}, 102, {}, 900 + k, false};
  save(a);
  EXPECT_EQ(options(c.lesson), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionSaveTest,
    ::testing::Values(
        // Two rows, three slots: both updated and one added.
        OptionCase{"TwoRowsThreeSlots", 120, 3, {1, 2, 3}, {"901\t0\t102\tnova 1", "902\t0\t102\tnova 2", "903\t\t102\tnova 3"}},
        // Two rows, one slot: the first updated, the second deleted.
        OptionCase{"TwoRowsOneSlot", 120, 1, {1}, {"901\t0\t102\tnova 1"}},
        // A lesson without option rows gets a row per option the text holds.
        OptionCase{"NoRowsYet", 105, 3, {1, 3}, {"901\t\t102\tnova 1", "903\t\t102\tnova 3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts outside the reader's limits, and codes of no lesson, write nothing.
TEST_F(LessonSaveTest, RejectedTextsWriteNothing) {
  const QStringList before = everything(101);
  // The manager's own 2060 text: the script code stands in field 14.
  m.message(MSG_GRAVA_AULA, inScript(QString(kLesson101Pieces) + kLesson101Rest, 40));
  Aula noLesson = aula(999, 1, 1);
  m.message(MSG_GRAVA_AULA, noLesson.Monta_TextoAula());
  EXPECT_EQ(everything(101), before);
  EXPECT_TRUE(pieces(999).isEmpty());
  const QStringList lines = log().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2) << log().toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("Aula 101 não gravada"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains(QStringLiteral("Aula 999 não gravada"))) << lines[1].toStdString();
  EXPECT_TRUE(m.boxes.shown().isEmpty());
}

// A write refused in the middle of the save (here by a trigger on one piece's
// text) leaves modes, options and pieces as they were; a save after it works.
TEST_F(LessonSaveTest, ARefusedWriteLeavesTheDatabaseAsItWas) {
  QString error;
  ASSERT_TRUE(runSql(m.in.ruvoMdb(),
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
  save(a);
  EXPECT_EQ(everything(120), before);
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_TRUE(m.boxes.shown().front().prompt.startsWith(QStringLiteral("A aula 120 não foi gravada"))) << m.boxes.shown().front().prompt.toStdString();
  EXPECT_TRUE(log().contains(QStringLiteral("Aula 120 não gravada"))) << log().toStdString();

  a.Pecas(3, 3).Texto = QStringLiteral("aceita");
  save(a);
  EXPECT_EQ(pieces(120).size(), 9);
  EXPECT_EQ(modes(120).size(), 2);
  EXPECT_EQ(options(120), QStringList{"901\t0\t0\ttrocada"});
}

// A 2119 handled in the pause of a save is stored after it, not inside it.
TEST_F(LessonSaveTest, TwoSavesInOnePauseAreStoredInOrder) {
  Aula first = aula(120, 1, 1);
  first.Pecas(1, 1).Texto = QStringLiteral("primeiro");
  Aula second = aula(120, 1, 1);
  second.Pecas(1, 1).Texto = QStringLiteral("segundo");
  bool sent = false;
  QTimer::singleShot(0, [&] {
    m.message(MSG_GRAVA_AULA, second.Monta_TextoAula());
    sent = true;
  });
  save(first);
  EXPECT_TRUE(sent);
  EXPECT_EQ(pieces(120).front(), QStringLiteral("1\t1\tsegundo\t0\t0"));
  EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

}  // namespace
}  // namespace tavelo::kestal::test
