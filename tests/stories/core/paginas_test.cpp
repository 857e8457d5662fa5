// The printed story: deck and story pages against hand-written HTML, which
// pages each print makes, and the paging of the preview.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "common/html/html.h"
#include "common/util/ansi.h"
#include "stories/core/paginas.h"
#include "tests/stories/historia_teste.h"

namespace tavelo::stories {
namespace {

using teste::fig;
using teste::historia;
using teste::texto;

const MarcaImpressao kMarca{"logo.gif", "Tavelo", "", "TB.gif"};

// The page's start: the title, the body and the maker's line.
QString cabecalho() {
  Html h;
  h.InicializaHtml("Impressão de Histórias", "#FFFFFF");
  h.LogoTipo(kMarca.logo, kMarca.empresa, kMarca.endereco);
  return h.html();
}

const CelulaImpressa kGato{true, true, R"(c:\fig\gato.gif)", "um gato\r\n<mia>"};
const CelulaImpressa kSol{true, true, "sol.gif", "sol"};
const CelulaImpressa kEscondida{false, true, "x.gif", "x"};

TEST(Pages, ADeckCardShowsTheFigureBesideTheMarkAndTheTextBesideTheName) {
  const QString cartao =
      "<TABLE BORDER=1 ALIGN=CENTER WIDTH=60%>\r\n"
      "<TR>\r\n"
      "<TD ALIGN=CENTER WIDTH=50%>\r\n"
      "<img SRC=\"c:\\fig\\gato.gif\" Width=\"200\"  Height=\"250\" > \r\n"
      "</TD>\r\n"
      "<TD ALIGN=CENTER WIDTH=50%>\r\n"
      "<img SRC=\"TB.gif\"> \r\n"
      "</TD>\r\n"
      "</TR>\r\n"
      "<TR>\r\n"
      "<TD ALIGN=CENTER WIDTH=50%>\r\n"
      "um gato<BR>&lt;mia&gt;\r\n"
      "</TD>\r\n"
      "<TD ALIGN=CENTER WIDTH=50%>\r\n"
      "Tavelo\r\n"
      "</TD>\r\n"
      "</TR>\r\n"
      "</TABLE>\r\n"
      "<BR>\r\n";
  EXPECT_EQ(paginaBaralho(kGato, kEscondida, kMarca), cabecalho() + cartao);
  EXPECT_EQ(paginaBaralho(kEscondida, kEscondida, kMarca), cabecalho());
}

TEST(Pages, AStoryTableHasTheFigureRowLeftOpenAndTheTextRowClosed) {
  const QString tabela =
      "<TABLE BORDER=1 ALIGN=CENTER WIDTH=60%>\r\n"
      "<TR>\r\n"
      "<TD ALIGN=CENTER WIDTH=50%>\r\n"
      "<img SRC=\"sol.gif\" Width=\"200\"  Height=\"250\" > \r\n"
      "</TD>\r\n"
      "<TR>\r\n"
      "<TD ALIGN=CENTER WIDTH=50%>\r\n"
      "sol\r\n"
      "</TD>\r\n"
      "</TR>\r\n"
      "</TABLE>\r\n"
      "<BR>\r\n";
  EXPECT_EQ(paginaHistoria(kSol, kSol, kMarca), cabecalho() + tabela + tabela);
}

// A figure that can be read is printed at the largest size of its box (200 x
// 250) that keeps its proportions.
TEST(Pages, AFigureKeepsItsProportionsInItsBox) {
  QTemporaryDir dir;
  const struct {
    int w, h;
    const char* img;
  } casos[] = {
      {60, 40, "Width=\"200\"  Height=\"133\""},    // a wide one: the width fills the box
      {50, 50, "Width=\"200\"  Height=\"200\""},    // a ball stays round
      {40, 100, "Width=\"100\"  Height=\"250\""},   // a tall one: the height fills it
      {400, 500, "Width=\"200\"  Height=\"250\""},  // the box's own shape
  };
  for (const auto& c : casos) {
    const QString arquivo = dir.filePath(QStringLiteral("f%1x%2.png").arg(c.w).arg(c.h));
    QImage img(c.w, c.h, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(arquivo));
    const CelulaImpressa celula{true, true, arquivo, "x"};
    EXPECT_TRUE(paginaHistoria(celula, kEscondida, kMarca).contains(QString::fromLatin1(c.img)))
        << c.w << "x" << c.h;
    EXPECT_TRUE(paginaBaralho(celula, kEscondida, kMarca).contains(QString::fromLatin1(c.img)))
        << c.w << "x" << c.h;
  }
}

// A board of six cells (kind 1) or eight (kind 2), the first `ocupadas`
// holding figures; the first cell's text typed with LF.
StoryBoard quadroCom(int ocupadas, int tipo = 1) {
  StoryBoard b;
  b.N_Fig = [](const QString& n) { return n.isEmpty() ? QString() : "m/" + n + ".gif"; };
  QList<teste::Sub> figs;
  for (int i = 1; i <= 6; ++i) figs << fig(QStringLiteral("f%1").arg(i));
  b.recebeTextoAula(texto(historia(tipo, 1, {figs})));
  for (int n = 1; n <= ocupadas; ++n) b.Seleciona_Celula(n);
  b.setTexto(1, "linha 1\nlinha 2");
  return b;
}

TEST(Pages, ACellIsPrintedWithItsFigureFileAndItsTextInCrLfLines) {
  const StoryBoard b = quadroCom(2, 2);
  const auto [a, c] = celulasDaPagina(b, 1);
  EXPECT_EQ(a.figura, "m/f1.gif");
  EXPECT_EQ(a.texto, "linha 1\r\nlinha 2");
  EXPECT_EQ(c.texto, "texto f2");
  // A cell the board does not have is hidden and holds no picture.
  const CelulaImpressa alem = b.celulaImpressa(9);
  EXPECT_FALSE(alem.visivel);
  EXPECT_FALSE(alem.temFigura);
}

QString lido(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? fromAnsi(f.readAll()) : QString();
}

// The deck takes as many pages as its cards fill, two board cells a page as
// they lie on the board; a page whose two cells hold no card is left out.
TEST(Printing, TheDeckTakesAsManyPagesAsItsCardsFill) {
  const struct {
    const char* nome;
    int ocupadas;
    QList<int> tiradas;  // cells taken off the board again
    QList<int> cartoes;  // cards on each page made
  } casos[] = {
      {"no card", 0, {}, {}},          {"one card", 1, {}, {1}},
      {"three cards", 3, {}, {2, 1}},  {"five cards", 5, {}, {2, 2, 1}},
      {"six cards", 6, {}, {2, 2, 2}}, {"cells 3 and 4 taken off", 5, {3, 4}, {2, 1}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    StoryBoard b = quadroCom(c.ocupadas);
    for (int k : c.tiradas) {
      b.FrelG_Click(k);
      b.Form_KeyUp(46);
    }
    PageFolder arquivos(kPastaPaginas);
    Paginacao p;
    imprimeBaralho(b, kMarca, arquivos, p);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(p.temPagina(i), i <= c.cartoes.size()) << i;
      if (i <= c.cartoes.size()) {
        EXPECT_EQ(lido(p.local(i)).count("<TABLE BORDER=1"), c.cartoes[i - 1]) << i;
      }
    }
  }
}

TEST(Printing, PagingTheDeckStopsAtItsLastPage) {
  StoryBoard b = quadroCom(5);
  PageFolder arquivos(kPastaPaginas);
  Paginacao p;
  imprimeBaralho(b, kMarca, arquivos, p);
  EXPECT_TRUE(p.local(1).endsWith(".HTML"));
  EXPECT_EQ(QFileInfo(p.local(1)).absolutePath(), arquivos.folder());
  EXPECT_EQ(p.visivel(), 1);
  for (int vezes = 0; vezes < 5; ++vezes) p.cmdProximo_Click();
  EXPECT_EQ(p.visivel(), 3);
  EXPECT_FALSE(p.proximoHabilitado());
  EXPECT_TRUE(p.anteriorHabilitado());
  for (int vezes = 0; vezes < 3; ++vezes) p.cmdAnterior_Click();
  EXPECT_EQ(p.visivel(), 1);
  EXPECT_FALSE(p.anteriorHabilitado());
  EXPECT_TRUE(p.proximoHabilitado());
}

struct StoryPagesCase {
  int ocupadas;
  int paginas;        // pages made, from page 1 on
  int ultimaVisivel;  // where "Próxima Página" stops
};
class StoryPrint : public ::testing::TestWithParam<StoryPagesCase> {};

TEST_P(StoryPrint, PagesAreMadeOnlyWhereTheFirstCellHoldsAFigure) {
  StoryBoard b = quadroCom(GetParam().ocupadas);
  PageFolder arquivos(kPastaPaginas);
  Paginacao p;
  imprimeHistoria(b, kMarca, arquivos, p);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.temPagina(i), i <= GetParam().paginas) << i;
  p.cmdProximo_Click();
  p.cmdProximo_Click();
  p.cmdProximo_Click();
  EXPECT_EQ(p.visivel(), GetParam().ultimaVisivel);
  EXPECT_FALSE(p.proximoHabilitado());
}

INSTANTIATE_TEST_SUITE_P(Impressao, StoryPrint,
                         ::testing::Values(StoryPagesCase{5, 3, 3}, StoryPagesCase{1, 1, 1},
                                           StoryPagesCase{6, 3, 3}));

TEST(Printing, AHiddenCellThatKeepsItsPictureStillMakesItsStoryPage) {
  StoryBoard b = quadroCom(3);
  // A new story hides the cells without taking their pictures.
  b.recebeTextoAula(texto(historia(1, 1, {{fig("z")}}, 502)));
  PageFolder arquivos(kPastaPaginas);
  Paginacao p;
  imprimeHistoria(b, kMarca, arquivos, p);
  EXPECT_TRUE(p.temPagina(1));
  EXPECT_TRUE(p.temPagina(2));
  EXPECT_EQ(lido(p.local(1)), cabecalho());
}

TEST(Printing, ThePageFilesGoWithTheirFolder) {
  QString pasta, arquivo;
  {
    PageFolder arquivos(kPastaPaginas);
    arquivo = arquivos.writePage("<HTML>");
    pasta = arquivos.folder();
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_NE(arquivos.writePage("<HTML>"), arquivo);
  }
  EXPECT_FALSE(QFile::exists(arquivo));
  EXPECT_FALSE(QFileInfo::exists(pasta));
}

}  // namespace
}  // namespace tavelo::stories
