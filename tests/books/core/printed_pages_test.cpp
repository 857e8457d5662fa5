// The printed pages of a book, held against hand-written HTML, and the private
// folder they are written to.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "books/core/printed_pages.h"
#include "common/html/html.h"

namespace tavelo::books {
namespace {

// Page k of the n pages gets the text "Página k" and the figure "figk", so a test can tell from
// the HTML alone which pages went into a sheet; pages are reached through page(k) from 1, once the
// list has been sized to n.
Book livroDe(int n) {
  Book l;
  l.Paginas = QList<PaginaLivro>(n);
  for (int k = 1; k <= n; ++k) {
    l.page(k).Texto = QStringLiteral("Página %1").arg(k);
    l.page(k).Figura = QStringLiteral("fig%1").arg(k);
  }
  l.Titulo = QStringLiteral("Bichos");
  return l;
}

PrintContext contexto() {
  PrintContext c;
  c.title = QStringLiteral("Bichos");
  c.logo = QStringLiteral("logo.gif");
  // An empty figure name gives an empty path, which is why a page with neither figure nor script
  // prints an img whose SRC is empty (see FigureNamesFromTheScriptOrNone).
  c.figure = [](const QString& name) { return name.isEmpty() ? QString() : "/m/" + name + ".GIF"; };
  return c;
}

// Everything up to the title: the document start and the maker's line (the
// builder's own block, tested with the builder), centring, bold and the title.
QString comeco() {
  // The maker's block comes from the Html builder itself, so these tests compare only what the
  // printing code adds around it.
  Html logo;
  logo.LogoTipo("logo.gif", makerName(), makerAddress());
  return "<HTML> \r\n<TITLE>Vosk</TITLE>\r\n<BODY bgcolor=#FFFFFF>\r\n" + logo.html() +
         "<DIV ALIGN=CENTER>\r\n<B>\r\n<BR>\r\nBichos\r\n<BR>\r\n<BR>\r\n";
}

// Starting at page 5 with 4 cells in 2 columns, only pages 5 and 6 of six remain, so the table
// holds one row of two 50% cells. With more than one column each figure is drawn at 137 by 137,
// and only the row's first cell opens with <BR>.
TEST(Impressao, TheSecondScreenOfSixPagesInTwoByTwo) {
  const QString esperado =
      comeco() +
      "<TABLE BORDER=1 ALIGN=CENTER WIDTH=80%>\r\n<TR>\r\n"
      "<TD ALIGN=CENTER WIDTH=50%>\r\n<BR>\r\n"
      "<img SRC=\"/m/fig5.GIF\" Width=\"137\"  Height=\"137\" > \r\n<BR>\r\nPágina 5\r\n<BR>\r\n</TD>\r\n"
      "<TD ALIGN=CENTER WIDTH=50%>\r\n"
      "<img SRC=\"/m/fig6.GIF\" Width=\"137\"  Height=\"137\" > \r\n<BR>\r\nPágina 6\r\n<BR>\r\n</TD>\r\n"
      "</TR>\r\n</TABLE>\r\n<BR>\r\n"
      "</DIV></BODY></HTML>";
  EXPECT_EQ(previewPageHtml(livroDe(6), 5, 4, 2, contexto()), esperado);
}

// With one column the img carries no Width or Height, so the figure prints at its own size, and
// the page's "\r\n" becomes "<BR>" inside the cell.
TEST(Impressao, OneColumnPrintsAtTheFiguresOwnSize) {
  Book l = livroDe(2);
  l.page(1).Texto = QStringLiteral("um\r\ndois");
  const QString esperado = comeco() +
                           "<TABLE BORDER=1 ALIGN=CENTER WIDTH=80%>\r\n<TR>\r\n"
                           "<TD ALIGN=CENTER WIDTH=50%>\r\n<BR>\r\n"
                           "<img SRC=\"/m/fig1.GIF\"> \r\n<BR>\r\num<BR>dois\r\n<BR>\r\n</TD>\r\n"
                           "</TR>\r\n</TABLE>\r\n<BR>\r\n"
                           "</DIV></BODY></HTML>";
  EXPECT_EQ(previewPageHtml(l, 1, 1, 1, contexto()), esperado);
}

// From page 1 of nine, four cells take figures 1 to 4 and stop there: figure 5 belongs to the next
// screen.
TEST(Impressao, FourCellsMakeTwoTables) {
  const QString p = previewPageHtml(livroDe(9), 1, 4, 2, contexto());
  EXPECT_EQ(p.count("<TABLE BORDER=1"), 2);
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(p.contains(QStringLiteral("fig%1.GIF").arg(k))) << k;
  EXPECT_FALSE(p.contains("fig5"));
}

// A page without a figure takes the name in brackets at the start of its animation script, so
// "(gato)A-B(1)" prints gato.GIF. A page with no figure and no text prints an img with an empty
// SRC and then closes its cell at once.
TEST(Impressao, FigureNamesFromTheScriptOrNone) {
  Book l = livroDe(2);
  l.page(1).Figura.clear();
  l.page(1).Animacao = QStringLiteral("(gato)A-B(1)");
  l.page(2).Figura.clear();
  l.page(2).Texto.clear();
  const QString p = previewPageHtml(l, 1, 2, 2, contexto());
  EXPECT_TRUE(p.contains("<img SRC=\"/m/gato.GIF\""));
  EXPECT_TRUE(p.contains("<img SRC=\"\" Width=\"137\"  Height=\"137\" > \r\n</TD>")) << "no figure, no text";
  // Here the first string of the page is returned as the name, line break included, and the "(x)"
  // script is not used.
  EXPECT_EQ(printedFigureName(PaginaLivro{"a\r\nb", 0, "", 0, "", 0, "(x)", "0"}), "a\r\nb");
}

// Nine pages at four cells a sheet make three sheets: pages 1–4, 5–8 and 9 alone.
TEST(Impressao, AllPagesOfNineInTwoByTwoAreThreeSheets) {
  const QStringList folhas = allPagesSheets(livroDe(9), 2, contexto());
  ASSERT_EQ(folhas.size(), 3);
  // The seam between a sheet's first and second row: a cell ends, the row ends, and the next row's
  // first cell opens with <BR>.
  const QString linha2 = "</TD>\r\n</TR>\r\n<TR>\r\n<TD ALIGN=CENTER WIDTH=50%>\r\n<BR>\r\n";
  EXPECT_TRUE(folhas[0].contains("fig1.GIF") && folhas[0].contains("fig4.GIF"));
  EXPECT_TRUE(folhas[0].contains(linha2)) << "two rows of two";
  EXPECT_TRUE(folhas[1].contains("fig5.GIF") && folhas[1].contains("fig8.GIF"));
  EXPECT_TRUE(folhas[2].contains("fig9.GIF"));
  EXPECT_FALSE(folhas[2].contains("fig8.GIF"));
  // The last sheet holds a single page cell; the other two <TD cells are in the maker's block.
  EXPECT_EQ(folhas[2].count("<TD "), 1 + 2) << "one page cell beside the maker's two";
}

// With one column each page is a sheet of its own, its cell 80% wide with the figure at its own
// size, and each sheet closes its row, table and document.
TEST(Impressao, AllPagesOfOneColumnAreOneASheet) {
  const QStringList folhas = allPagesSheets(livroDe(3), 1, contexto());
  ASSERT_EQ(folhas.size(), 3);
  EXPECT_TRUE(folhas[1].contains("<TD ALIGN=CENTER WIDTH=80%>\r\n<BR>\r\n<img SRC=\"/m/fig2.GIF\"> \r\n"));
  EXPECT_TRUE(folhas[1].endsWith("</TR>\r\n</TABLE>\r\n<BR>\r\n</DIV></BODY></HTML>"));
}

// A book's lines and columns and the grid printGrid must give for them, with flags telling whether
// the lines and the columns were set.
struct CasoGrade {
  int linhas, colunas;
  PrintGrid grade;
};

class Grades : public ::testing::TestWithParam<CasoGrade> {};

TEST_P(Grades, OfThePreview) {
  const PrintGrid g = printGrid(GetParam().linhas, GetParam().colunas);
  EXPECT_EQ(g.linhas, GetParam().grade.linhas);
  EXPECT_EQ(g.colunas, GetParam().grade.colunas);
  EXPECT_EQ(g.setsLines, GetParam().grade.setsLines);
  EXPECT_EQ(g.setsColumns, GetParam().grade.setsColumns);
}

// Worked cases: 3x3 and 2x2 both print 2x2 with no flag; 1 line of 3 columns prints 1x2 with
// setsLines; 3 lines of 1 column print 1x1 with setsColumns; 1x1 and 1x2 stay as they are with no
// flag.
INSTANTIATE_TEST_SUITE_P(
    Book, Grades,
    ::testing::Values(CasoGrade{3, 3, {2, 2, false, false}}, CasoGrade{2, 2, {2, 2, false, false}},
                      CasoGrade{1, 3, {1, 2, true, false}}, CasoGrade{3, 1, {1, 1, false, true}},
                      CasoGrade{1, 1, {1, 1, false, false}}, CasoGrade{1, 2, {1, 2, false, false}}));

TEST(Impressao, PagesLiveInAPrivateFolderUntilCleared) {
  QString folder;
  QString file;
  {
    PageFolder p(kPrintFolder);
    folder = p.folder();
    ASSERT_FALSE(folder.isEmpty());
    // Neither group nor others may read the folder.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    file = p.writePage(QStringLiteral("<B>Ação</B>"));
    ASSERT_TRUE(file.endsWith(".HTML"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The page is written as Windows-1252 bytes, not UTF-8.
    EXPECT_EQ(f.readAll(), QByteArray("<B>A\xe7\xe3o</B>")) << "written in Windows-1252";
    f.close();
    // Each write gets a file name of its own.
    const QString segundo = p.writePage(QStringLiteral("x"));
    EXPECT_NE(segundo, file);
    // removeFiles deletes the files written so far and leaves the folder usable: another page is
    // still written after it.
    p.removeFiles();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(segundo));
    // This page stays until p is destroyed at the end of the block, and the folder goes with it.
    p.writePage(QStringLiteral("y"));
  }
  EXPECT_FALSE(QFileInfo::exists(folder)) << "the folder goes with the program";
}

}  // namespace
}  // namespace tavelo::books
