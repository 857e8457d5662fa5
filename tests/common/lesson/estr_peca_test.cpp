// The lesson in memory: its tables, its emptiness test, its resizing, and what
// the reader does with texts it cannot take.
#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "support/recording_msgbox.h"

namespace tavelo::lesson {
namespace {

// A table that was never dimensioned refuses both bounds and element access. After redim(1,3,0,1),
// rows run 1..3 and parts run 0..1, so the second bound can start at 0.
TEST(PieceTable, KeepsItsBoundsAndRefusesIndexesOutsideThem) {
  PieceTable t;
  EXPECT_FALSE(t.isDimensioned());
  EXPECT_THROW(t.ubound(1), std::out_of_range);
  EXPECT_THROW(t(1, 1), std::out_of_range);

  t.redim(1, 3, 0, 1);
  EXPECT_EQ(t.lbound(1), 1);
  EXPECT_EQ(t.lbound(2), 0);
  EXPECT_EQ(t.ubound(1), 3);
  EXPECT_EQ(t.ubound(2), 1);
  t(3, 0).Texto = "a";
  t(1, 1).Texto = "b";
  EXPECT_EQ(t(3, 0).Texto, "a");
  EXPECT_EQ(t(1, 1).Texto, "b");
  // Each pair lies one step outside a range. (0,0) and (4,0) miss rows 1..3, and (1,2) and (1,-1)
  // miss parts 0..1. Both contains and operator() must refuse them.
  for (auto [i, j] : {std::pair{0, 0}, {4, 0}, {1, 2}, {1, -1}}) {
    EXPECT_FALSE(t.contains(i, j));
    EXPECT_THROW(t(i, j), std::out_of_range) << i << "," << j;
  }
  EXPECT_THROW(t.redim(2, 3, 1, 1), std::invalid_argument);
  EXPECT_THROW(t.redim(1, 0, 1, 1), std::invalid_argument);

  PieceTable copy = t;  // a value: the copy owns its records
  copy(1, 1).Texto = "changed";
  EXPECT_EQ(t(1, 1).Texto, "b");
}

TEST(EstruturaVazia, TellsWhichArraysWereNeverDimensioned) {
  // boxes.shown() lists the message boxes raised during the test. This lets the test require none
  // for valid queries and exactly one for the invalid kind.
  test::RecordingMessageBoxes boxes;
  Aula aula;
  EXPECT_TRUE(aula.Estrutura_Vazia(EstruturaModos));
  EXPECT_TRUE(aula.Estrutura_Vazia(EstruturaPecas));
  EXPECT_TRUE(aula.Estrutura_Vazia(EstruturaOpcoes));

  // Every count in this text is zero, yet after reading it no table reports empty. Emptiness here
  // means never dimensioned, not having no records.
  QString text = "(0,0) <VAA>(0) <VOA>(0)";
  ASSERT_TRUE(aula.Le_TextoAula(text).accepted);
  EXPECT_FALSE(aula.Estrutura_Vazia(EstruturaModos));
  EXPECT_FALSE(aula.Estrutura_Vazia(EstruturaPecas));
  EXPECT_FALSE(aula.Estrutura_Vazia(EstruturaOpcoes));
  EXPECT_TRUE(boxes.shown().isEmpty());

  // A kind other than the three named ones returns false instead of throwing, and raises one
  // information box with the invalid-kind prompt.
  EXPECT_FALSE(aula.Estrutura_Vazia(3));
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].prompt, "Tipo de estrutura inválida!");
  EXPECT_EQ(boxes.shown()[0].style, vbInformation);
}

TEST(RedimensionaPecas, GrowingKeepsOldPartsAndMarksOnlyNewOnes) {
  Aula aula;
  aula.Pecas.redim(2, 2);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) {
      aula.Pecas(i, j).Texto = QStringLiteral("%1.%2").arg(i).arg(j);
      aula.Pecas(i, j).CodFigura = 10 * i + j;
    }
  aula.Pecas(1, 2).Nova = true;  // an old part keeps its own flag
  const PieceTable before = aula.Pecas;

  // Growing 2x2 to 3x4 gives twelve cells. The four with i<=2 and j<=2 must equal the saved copy,
  // including Nova at (1,2). The other eight must equal a default SubPeca with only Nova set.
  ASSERT_TRUE(aula.Redimensiona_Pecas(3, 4));
  ASSERT_EQ(aula.Pecas.ubound(1), 3);
  ASSERT_EQ(aula.Pecas.ubound(2), 4);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) {
      if (i <= 2 && j <= 2) {
        EXPECT_EQ(aula.Pecas(i, j), before(i, j)) << i << "," << j;
      } else {
        SubPeca fresh;
        fresh.Nova = true;
        EXPECT_EQ(aula.Pecas(i, j), fresh) << i << "," << j;
      }
    }

  // Shrinking keeps what fits; a count below 1 changes nothing.
  ASSERT_TRUE(aula.Redimensiona_Pecas(1, 2));
  // Shrinking to 1x2 keeps cell (1,2) whole, including the Nova flag it carried before.
  EXPECT_EQ(aula.Pecas(1, 2), before(1, 2));
  EXPECT_EQ(aula.Pecas.ubound(1), 1);
  // A row count of 0 returns false and leaves the 1x2 table alone, so ubound(2) stays 2 rather
  // than becoming 5.
  EXPECT_FALSE(aula.Redimensiona_Pecas(0, 5));
  EXPECT_EQ(aula.Pecas.ubound(2), 2);

  Aula fresh;
  // On a lesson with no pieces yet, the one cell created is new as well.
  ASSERT_TRUE(fresh.Redimensiona_Pecas(1, 1));
  EXPECT_TRUE(fresh.Pecas(1, 1).Nova);
}

// A text the reader cannot take whole: either the record is skipped or the
// text is rejected and the lesson stays as it was.
struct MalformedCase {
  const char* name;
  const char* text;
  // The expected value of report.accepted for the case.
  bool accepted;
  // The expected report.skippedRecords, meaning the number of records dropped while the rest of
  // the text is kept.
  int skipped;
};

// A valid record whose text field is "ok"; it is read into Pecas(1,1). Cases put it where "GOOD"
// stands so that a good record sits beside the bad one.
const char* const kGoodPiece =
    "1<SPÇ>1<SPÇ>1<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ><SPÇ>ok<SPÇ><SPÇ><SPÇ><SPÇ><SPÇ>0<PÇ>";

class MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTest, GivesADefinedResult) {
  const MalformedCase& c = GetParam();
  Aula aula;
  // The lesson is loaded from a valid text first, so that a rejected text can be shown to leave
  // that content, not an empty lesson, unchanged.
  QString previous = QStringLiteral(
      "9<CODAULA>(1,1) 9<SPÇ>1<SPÇ>1<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ><SPÇ>before"
      "<SPÇ><SPÇ><SPÇ><SPÇ><SPÇ>0<PÇ><VAA>(1) <VOA>(1)");
  ASSERT_TRUE(aula.Le_TextoAula(previous).accepted);
  const Aula before = aula;

  QString text = QString::fromUtf8(c.text).replace("GOOD", QString::fromUtf8(kGoodPiece));
  const ReadReport report = aula.Le_TextoAula(text);
  EXPECT_EQ(report.accepted, c.accepted) << report.reason.toStdString();
  EXPECT_EQ(report.skippedRecords, c.skipped);
  if (!c.accepted) {
    EXPECT_FALSE(report.reason.isEmpty());
    EXPECT_EQ(aula, before) << "a rejected text leaves the lesson as it was";
  } else {
    // Every accepted case, the empty text and one ending at the options' tag included, must leave
    // the mode and option tables with an upper bound of 1 or more.
    EXPECT_GE(aula.Modos.ubound(), 1);
    EXPECT_GE(aula.Opcoes.ubound(), 1);
    if (QString::fromUtf8(c.text).contains("GOOD")) {
      EXPECT_EQ(aula.Pecas(1, 1).Texto, "ok") << "the good record beside a bad one is read";
    }
  }
}

// Bad bounds, counts that are not numbers and a lesson code that is not a number reject the whole
// text with nothing skipped. Bad indexes inside a record only drop that record.
// PieceIndexNotANumber skips 2 because the record after the "x" one has an empty row field.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTest,
    ::testing::Values(
        MalformedCase{"PieceRowBeyondBounds", "(2,2) GOOD1<SPÇ>3<SPÇ>1<SPÇ>0<PÇ><VAA>(1) <VOA>(1)", true, 1},
        MalformedCase{"PiecePartBeyondBounds", "(2,2) 1<SPÇ>1<SPÇ>3<PÇ>GOOD<VAA>(1) <VOA>(1)", true, 1},
        MalformedCase{"PieceIndexZero", "(2,2) GOOD1<SPÇ>0<SPÇ>1<PÇ><VAA>(1) <VOA>(1)", true, 1},
        MalformedCase{"PieceIndexNotANumber", "(2,2) GOOD1<SPÇ>x<SPÇ>1<PÇ>1<SPÇ><SPÇ>1<PÇ><VAA>(1) <VOA>(1)",
                      true, 2},
        MalformedCase{"PieceValueBeyond16Bits",
                      "(2,2) GOOD1<SPÇ>2<SPÇ>2<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>40000<PÇ><VAA>(1) ", true, 1},
        MalformedCase{"OneBoundZero", "(0,5) GOOD<VAA>(1) <VOA>(1)", false, 0},
        MalformedCase{"OtherBoundZero", "(3,0) <VAA>(1) <VOA>(1)", false, 0},
        MalformedCase{"BoundsNotNumbers", "(a,b) GOOD<VAA>(1) <VOA>(1)", false, 0},
        MalformedCase{"BoundsNegative", "(-1,-1) <VAA>(1) <VOA>(1)", false, 0},
        MalformedCase{"BoundsTooLarge", "(30000,30000) <VAA>(1) <VOA>(1)", false, 0},
        MalformedCase{"BoundsBeyond16Bits", "(70000,1) <VAA>(1) <VOA>(1)", false, 0},
        MalformedCase{"ModeCountNotANumber", "(1,1) GOOD<VAA>(x) <VOA>(1)", false, 0},
        MalformedCase{"ModeIndexNotANumber", "(1,1) GOOD<VAA>(2) 1\tx\t2\t3<MD>1\t2\t2\t3<MD><VOA>(1)", true,
                      1},
        MalformedCase{"ModeIndexZero", "(1,1) GOOD<VAA>(2) 1\t0\t2\t3<MD><VOA>(1)", true, 1},
        MalformedCase{"OptionCountNotANumber", "(1,1) GOOD<VAA>(1) <VOA>(two)", false, 0},
        MalformedCase{"OptionSlotBeyondCount",
                      "(1,1) GOOD<VAA>(1) <VOA>(2)1\t0\t3\t\t0\t0\tT<OP>1\t0\t2\t\t0\t0\tT<OP>", true, 1},
        MalformedCase{"OptionSlotZeroOrText", "(1,1) GOOD<VAA>(1) <VOA>(2)1\t0\t0\t<OP>1\t0\tone\t<OP>", true,
                      2},
        MalformedCase{"LessonCodeNotANumber", "abc<CODAULA>(1,1) GOOD<VAA>(1) <VOA>(1)", false, 0},
        MalformedCase{"EmptyText", "", true, 0},
        MalformedCase{"EndsAtOptions", "(1,1) GOOD<VAA>(1) <VOA>", true, 0}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavelo::lesson
