// The screen grid in twips, held against worked examples on the designed page
// area of 10,575 x 6,795 twips.
#include <gtest/gtest.h>

#include "books/layout.h"

namespace tavelo::vudero {
namespace {

constexpr double kLargura = 10575;
constexpr double kAltura = 6795;

// Buttons are 375 twips square. The activity defaults to 2, which tipoDoLayout maps to one page a
// screen.
GradeLayout grade(TipoLayout tipo, int linhas, int colunas, int atividade = 2) {
  GradeLayout g;
  g.tipo = tipo;
  g.larguraTab = kLargura;
  g.alturaTab = kAltura;
  g.linhas = linhas;
  g.colunas = colunas;
  g.codAtividade = atividade;
  g.larguraBotao = 375;
  g.alturaBotao = 375;
  return g;
}

void esperaRetangulo(const RetanguloTwips& r, double esquerda, double topo, double largura, double altura,
                     const char* oque) {
  EXPECT_NEAR(r.esquerda, esquerda, 0.01) << oque;
  EXPECT_NEAR(r.topo, topo, 0.01) << oque;
  EXPECT_NEAR(r.largura, largura, 0.01) << oque;
  EXPECT_NEAR(r.altura, altura, 0.01) << oque;
}

// The expected values agree with 10% margins off the area: 10575 x 0.9 = 9517.5 rounds to 9518,
// and 6795 x 0.9 = 6115.5 rounds to 6116. The margin 529 is 10575 x 0.05 rounded.
TEST(Layout, MeasuresOfOneCell) {
  const MedidasCelula m = Calcula_Medidas(kLargura, kAltura, 1, 1);
  EXPECT_EQ(m, (MedidasCelula{9518, 4281, 600, 529, 9518, 1529, 4942, 529, 10575, 6116}));
}

TEST(Layout, MeasuresOfTwoByTwoTakeTheSingleQuarter) {
  // These are halves of the single cell: 10575 / 2 = 5287.5 rounds to 5288, and 6116 / 2 = 3058.
  // The figure is 5288 x 0.9 = 4759 wide and 3058 x 0.7 = 2141 tall.
  const MedidasCelula m = Calcula_Medidas(kLargura, kAltura, 2, 2);
  EXPECT_EQ(m.LarguraCel, 5288);
  EXPECT_EQ(m.AlturaCel, 3058);
  EXPECT_EQ(m.LarguraFig, 4759);
  EXPECT_EQ(m.AlturaFig, 2141);
  EXPECT_EQ(m.EsquerdaFig, 264);
  EXPECT_EQ(m.TopoTxt, 2772);
  EXPECT_EQ(m.AlturaTxt, 765) << "3058 x 0.2500000119 rounds up where an exact quarter would not";
}

TEST(Layout, OnePageLayout) {
  const QList<LayoutCelula> c = layoutDaGrade(grade(TipoLayout::UmaPagina, 1, 1), 1, 1);
  ASSERT_EQ(c.size(), 1);
  // The text starts 490 twips right of the figure's edge: 329 + 4597.83 + 490 = 5416.83. The
  // figure's 3397.5 is half of 6795.
  esperaRetangulo(c[0].figura, 329, 600, 4597.83, 3397.5, "figure");
  esperaRetangulo(c[0].texto, 5416.83, 600, 4935.71, 5436, "text");
  esperaRetangulo(c[0].som, 329 + 4597.83, 600, 375, 375, "sound button right of the figure");
  esperaRetangulo(c[0].anima, 329 + 4597.83, 600 + 375 + 50, 375, 375, "animation button under it");

  const QList<LayoutCelula> alto = layoutDaGrade(grade(TipoLayout::UmaPagina, 1, 1, 3), 1, 1);
  EXPECT_NEAR(alto[0].figura.altura, 6045, 0.01) << "activity 3: the tall figure";
}

TEST(Layout, TwoPagesInOneCell) {
  const QList<LayoutCelula> c = layoutDaGrade(grade(TipoLayout::DuasPaginasCelulaUnica, 1, 1), 1, 1);
  // The text starts 10 twips under the figure: 510 + 4561 + 10 = 5081.
  esperaRetangulo(c[0].figura, 729, 510, 9058, 4561, "figure");
  esperaRetangulo(c[0].texto, 729, 5081, 9058, 1519, "text");
}

TEST(Layout, TwoPagesInATwoByTwoGrid) {
  const QList<LayoutCelula> c = layoutDaGrade(grade(TipoLayout::DuasPaginasGrade, 2, 2), 2, 2);
  ASSERT_EQ(c.size(), 4);
  // Cells run down each column: 0 and 1 are the left page, 2 and 3 the right one.
  esperaRetangulo(c[0].figura, 264, 600, 4609, 2141, "cell 0");
  esperaRetangulo(c[1].figura, 264, 3658, 4609, 2141, "cell 1: left page, bottom");
  esperaRetangulo(c[1].texto, 264, 5830, 4609, 765, "cell 1 text");
  esperaRetangulo(c[2].figura, 5422, 600, 4609, 2141, "cell 2: right page, top, 130 to the left");
  esperaRetangulo(c[2].texto, 5422, 2772, 4609, 765, "cell 2 text");
  EXPECT_NEAR(c[3].figura.esquerda, 5422, 0.01);

  const QList<LayoutCelula> tres = layoutDaGrade(grade(TipoLayout::DuasPaginasGrade, 3, 2), 3, 2);
  const MedidasCelula m = Calcula_Medidas(kLargura, kAltura, 3, 2);
  EXPECT_NEAR(tres[3].figura.esquerda, m.EsquerdaFig + m.LarguraCel, 0.01) << "three lines: no shift";
}

TEST(Layout, CellsRunDownEachColumn) {
  // Cell index = (column - 1) x lines + (line - 1).
  const MedidasCelula m = Calcula_Medidas(kLargura, kAltura, 2, 3);
  const QList<LayoutCelula> c = layoutDaGrade(grade(TipoLayout::DuasPaginasGrade, 2, 3), 2, 3);
  ASSERT_EQ(c.size(), 6);
  // Cell 4 is line 1 of column 3.
  EXPECT_NEAR(c[4].figura.esquerda, m.EsquerdaFig + 2 * m.LarguraCel, 0.01);
  EXPECT_NEAR(c[4].figura.topo, 600, 0.01);
  EXPECT_NEAR(c[5].figura.topo, 600 + m.AlturaCel, 0.01);
}

TEST(Layout, FiveByFiveFitsThePageArea) {
  // Every cell of a 5x5 grid must start at or right of 0 and end within the designed width and
  // height.
  const QList<LayoutCelula> c = layoutDaGrade(grade(TipoLayout::DuasPaginasGrade, 5, 5), 5, 5);
  ASSERT_EQ(c.size(), 25);
  for (const LayoutCelula& l : c) {
    EXPECT_GE(l.figura.esquerda, 0);
    EXPECT_LE(l.texto.esquerda + l.texto.largura, kLargura);
    EXPECT_LE(l.texto.topo + l.texto.altura, kAltura);
  }
}

TEST(Layout, KindAndBackgroundFollowTheActivity) {
  // Activity "2" gives one page whatever the grid. Activity "1" gives a single cell for 1x1 and
  // the grid once there are two lines. Only the single-cell kind takes the "livro2" background.
  EXPECT_EQ(tipoDoLayout("2", 2, 2), TipoLayout::UmaPagina);
  EXPECT_EQ(tipoDoLayout("1", 1, 1), TipoLayout::DuasPaginasCelulaUnica);
  EXPECT_EQ(tipoDoLayout("1", 2, 1), TipoLayout::DuasPaginasGrade);
  EXPECT_EQ(chaveDoFundo(TipoLayout::UmaPagina), "livro");
  EXPECT_EQ(chaveDoFundo(TipoLayout::DuasPaginasCelulaUnica), "livro2");
  EXPECT_EQ(chaveDoFundo(TipoLayout::DuasPaginasGrade), "livro");
}

}  // namespace
}  // namespace tavelo::vudero
