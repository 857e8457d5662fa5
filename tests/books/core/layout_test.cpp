// The screen grid in twips, held against worked examples on the designed page
// area of 10,575 x 6,795 twips.
#include <gtest/gtest.h>

#include "books/core/layout.h"

namespace tavelo::books {
namespace {

// The designed page area in twips, the unit used by every rectangle below.
constexpr double kLargura = 10575;
constexpr double kAltura = 6795;

// Builds the layout input with 375-twip buttons. The activity defaults to 2, which is the one-page
// kind.
GridLayout grade(LayoutKind kind, int linhas, int colunas, int atividade = 2) {
  GridLayout g;
  g.kind = kind;
  g.tabWidth = kLargura;
  g.tabHeight = kAltura;
  g.linhas = linhas;
  g.colunas = colunas;
  g.activityCode = atividade;
  g.buttonWidth = 375;
  g.buttonHeight = 375;
  return g;
}

// Rectangles hold fractional twips (4597.83), so they are compared within 0.01.
void esperaRetangulo(const TwipsRect& r, double left, double top, double width, double height,
                     const char* oque) {
  EXPECT_NEAR(r.left, left, 0.01) << oque;
  EXPECT_NEAR(r.top, top, 0.01) << oque;
  EXPECT_NEAR(r.width, width, 0.01) << oque;
  EXPECT_NEAR(r.height, height, 0.01) << oque;
}

TEST(Layout, MeasuresOfOneCell) {
  const MedidasCelula m = Calcula_Medidas(kLargura, kAltura, 1, 1);
  EXPECT_EQ(m, (MedidasCelula{9518, 4281, 600, 529, 9518, 1529, 4942, 529, 10575, 6116}));
}

// The cell width 10575 / 2 = 5287.5 rounds to 5288, and the cell height is 3058.
TEST(Layout, MeasuresOfTwoByTwoTakeTheSingleQuarter) {
  const MedidasCelula m = Calcula_Medidas(kLargura, kAltura, 2, 2);
  EXPECT_EQ(m.LarguraCel, 5288);
  EXPECT_EQ(m.AlturaCel, 3058);
  EXPECT_EQ(m.LarguraFig, 4759);
  EXPECT_EQ(m.AlturaFig, 2141);
  EXPECT_EQ(m.EsquerdaFig, 264);
  EXPECT_EQ(m.TopoTxt, 2772);
  EXPECT_EQ(m.AlturaTxt, 765) << "3058 x 0.2500000119 rounds up where an exact quarter would not";
}

// The sound button sits on the figure's right edge at the figure's top. The animation button is
// 375 + 50 twips below it. Activity 3 uses a taller figure, 6045 twips high.
TEST(Layout, OnePageLayout) {
  const QList<CellLayout> c = gridLayout(grade(LayoutKind::OnePage, 1, 1), 1, 1);
  ASSERT_EQ(c.size(), 1);
  esperaRetangulo(c[0].figure, 329, 600, 4597.83, 3397.5, "figure");
  esperaRetangulo(c[0].text, 5416.83, 600, 4935.71, 5436, "text");
  esperaRetangulo(c[0].sound, 329 + 4597.83, 600, 375, 375, "sound button right of the figure");
  esperaRetangulo(c[0].animation, 329 + 4597.83, 600 + 375 + 50, 375, 375, "animation button under it");

  const QList<CellLayout> alto = gridLayout(grade(LayoutKind::OnePage, 1, 1, 3), 1, 1);
  EXPECT_NEAR(alto[0].figure.height, 6045, 0.01) << "activity 3: the tall figure";
}

TEST(Layout, TwoPagesInOneCell) {
  const QList<CellLayout> c = gridLayout(grade(LayoutKind::TwoPagesOneCell, 1, 1), 1, 1);
  esperaRetangulo(c[0].figure, 729, 510, 9058, 4561, "figure");
  esperaRetangulo(c[0].text, 729, 5081, 9058, 1519, "text");
}

// The right page is 130 twips further left than a plain grid: 264 + 5288 − 130 = 5422. The lower
// cell starts 3058 below the top, at 600 + 3058 = 3658.
TEST(Layout, TwoPagesInATwoByTwoGrid) {
  const QList<CellLayout> c = gridLayout(grade(LayoutKind::TwoPagesGrid, 2, 2), 2, 2);
  ASSERT_EQ(c.size(), 4);
  // Cells run down each column: 0 and 1 are the left page, 2 and 3 the right one.
  esperaRetangulo(c[0].figure, 264, 600, 4609, 2141, "cell 0");
  esperaRetangulo(c[1].figure, 264, 3658, 4609, 2141, "cell 1: left page, bottom");
  esperaRetangulo(c[1].text, 264, 5830, 4609, 765, "cell 1 text");
  esperaRetangulo(c[2].figure, 5422, 600, 4609, 2141, "cell 2: right page, top, 130 to the left");
  esperaRetangulo(c[2].text, 5422, 2772, 4609, 765, "cell 2 text");
  EXPECT_NEAR(c[3].figure.left, 5422, 0.01);

  // With three lines the right page takes no shift: the left edge is EsquerdaFig plus one cell
  // width.
  const QList<CellLayout> tres = gridLayout(grade(LayoutKind::TwoPagesGrid, 3, 2), 3, 2);
  const MedidasCelula m = Calcula_Medidas(kLargura, kAltura, 3, 2);
  EXPECT_NEAR(tres[3].figure.left, m.EsquerdaFig + m.LarguraCel, 0.01) << "three lines: no shift";
}

TEST(Layout, CellsRunDownEachColumn) {
  const MedidasCelula m = Calcula_Medidas(kLargura, kAltura, 2, 3);
  const QList<CellLayout> c = gridLayout(grade(LayoutKind::TwoPagesGrid, 2, 3), 2, 3);
  ASSERT_EQ(c.size(), 6);
  // Cell 4 is line 1 of column 3.
  EXPECT_NEAR(c[4].figure.left, m.EsquerdaFig + 2 * m.LarguraCel, 0.01);
  EXPECT_NEAR(c[4].figure.top, 600, 0.01);
  EXPECT_NEAR(c[5].figure.top, 600 + m.AlturaCel, 0.01);
}

// The largest grid, 5 × 5, must keep every figure and text inside the page area.
TEST(Layout, FiveByFiveFitsThePageArea) {
  const QList<CellLayout> c = gridLayout(grade(LayoutKind::TwoPagesGrid, 5, 5), 5, 5);
  ASSERT_EQ(c.size(), 25);
  for (const CellLayout& l : c) {
    EXPECT_GE(l.figure.left, 0);
    EXPECT_LE(l.text.left + l.text.width, kLargura);
    EXPECT_LE(l.text.top + l.text.height, kAltura);
  }
}

// Activity "2" is one page whatever the grid. Activity "1" gives two pages, in one cell for a 1 ×
// 1 grid and as a grid otherwise. Only the two-pages-in-one-cell kind takes the "livro2"
// background.
TEST(Layout, KindAndBackgroundFollowTheActivity) {
  EXPECT_EQ(layoutKind("2", 2, 2), LayoutKind::OnePage);
  EXPECT_EQ(layoutKind("1", 1, 1), LayoutKind::TwoPagesOneCell);
  EXPECT_EQ(layoutKind("1", 2, 1), LayoutKind::TwoPagesGrid);
  EXPECT_EQ(backgroundKey(LayoutKind::OnePage), "livro");
  EXPECT_EQ(backgroundKey(LayoutKind::TwoPagesOneCell), "livro2");
  EXPECT_EQ(backgroundKey(LayoutKind::TwoPagesGrid), "livro");
}

}  // namespace
}  // namespace tavelo::books
