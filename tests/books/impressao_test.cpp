// The printed pages of a book, held against hand-written HTML, and the private
// folder they are written to.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "books/impressao.h"
#include "common/html/html.h"

namespace tavelo::vudero {
namespace {

// Page k of the book gets text "Página k" and figure "figk". Pages are reached from 1 through
// pagina(k), so Paginas is sized to n before the loop fills them.
Livro livroDe(int n) {
  Livro l;
  l.Paginas = QList<PaginaLivro>(n);
  for (int k = 1; k <= n; ++k) {
    l.pagina(k).Texto = QStringLiteral("Página %1").arg(k);
    l.pagina(k).Figura = QStringLiteral("fig%1").arg(k);
  }
  l.Titulo = QStringLiteral("Bichos");
  return l;
}

// The figure resolver maps a name to "/m/<name>.GIF" and an empty name to an empty string.
// FigureNamesFromTheScriptOrNone relies on that empty string for its empty SRC.
ContextoImpressao contexto() {
  ContextoImpressao c;
  c.titulo = QStringLiteral("Bichos");
  c.logotipo = QStringLiteral("logo.gif");
  c.figura = [](const QString& nome) { return nome.isEmpty() ? QString() : "/m/" + nome + ".GIF"; };
  return c;
}

// Everything up to the title: the document start and the maker's line (the
// builder's own block, tested with the builder), centring, bold and the title.
QString comeco() {
  Html logo;
  logo.LogoTipo("logo.gif", empresaImpressa(), enderecoImpresso());
  return "<HTML> \r\n<TITLE>Vosk</TITLE>\r\n<BODY bgcolor=#FFFFFF>\r\n" + logo.html() +
         "<DIV ALIGN=CENTER>\r\n<B>\r\n<BR>\r\nBichos\r\n<BR>\r\n<BR>\r\n";
}

// A six-page book with four cells a screen, starting at page 5, has only pages 5 and 6 left. That
// gives one row of two 137x137 cells. Only the row's first cell opens with a <BR> before its
// image.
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
  EXPECT_EQ(paginaImpressa(livroDe(6), 5, 4, 2, contexto()), esperado);
}

// With one column the image has no Width or Height. The page's CRLF becomes <BR>, so "um\r\ndois"
// prints as "um<BR>dois". The cell still says WIDTH=50% here.
TEST(Impressao, OneColumnPrintsAtTheFiguresOwnSize) {
  Livro l = livroDe(2);
  l.pagina(1).Texto = QStringLiteral("um\r\ndois");
  const QString esperado = comeco() +
                           "<TABLE BORDER=1 ALIGN=CENTER WIDTH=80%>\r\n<TR>\r\n"
                           "<TD ALIGN=CENTER WIDTH=50%>\r\n<BR>\r\n"
                           "<img SRC=\"/m/fig1.GIF\"> \r\n<BR>\r\num<BR>dois\r\n<BR>\r\n</TD>\r\n"
                           "</TR>\r\n</TABLE>\r\n<BR>\r\n"
                           "</DIV></BODY></HTML>";
  EXPECT_EQ(paginaImpressa(l, 1, 1, 1, contexto()), esperado);
}

// Starting at page 1 of nine with four cells, figures 1 to 4 print and figure 5 does not. The
// sheet stops at the cell count even though pages remain.
TEST(Impressao, FourCellsMakeTwoTables) {
  const QString p = paginaImpressa(livroDe(9), 1, 4, 2, contexto());
  EXPECT_EQ(p.count("<TABLE BORDER=1"), 2);
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(p.contains(QStringLiteral("fig%1.GIF").arg(k))) << k;
  EXPECT_FALSE(p.contains("fig5"));
}

// Page 1 has no figure, so its image name comes from the script's leading "(gato)". Page 2 has
// neither figure nor text, so it keeps a sized image with an empty SRC and no text lines. The last
// check expects figuraImpressa to give back the page's first field, CRLF included.
TEST(Impressao, FigureNamesFromTheScriptOrNone) {
  Livro l = livroDe(2);
  l.pagina(1).Figura.clear();
  l.pagina(1).Animacao = QStringLiteral("(gato)A-B(1)");
  l.pagina(2).Figura.clear();
  l.pagina(2).Texto.clear();
  const QString p = paginaImpressa(l, 1, 2, 2, contexto());
  EXPECT_TRUE(p.contains("<img SRC=\"/m/gato.GIF\""));
  EXPECT_TRUE(p.contains("<img SRC=\"\" Width=\"137\"  Height=\"137\" > \r\n</TD>")) << "no figure, no text";
  EXPECT_EQ(figuraImpressa(PaginaLivro{"a\r\nb", 0, "", 0, "", 0, "(x)", "0"}), "a\r\nb");
}

// Four pages a sheet over nine pages gives three sheets: pages 1-4, 5-8 and 9. linha2 shows that
// the second row's first cell also opens with <BR>.
TEST(Impressao, AllPagesOfNineInTwoByTwoAreThreeSheets) {
  const QStringList folhas = folhasImpressas(livroDe(9), 2, contexto());
  ASSERT_EQ(folhas.size(), 3);
  const QString linha2 = "</TD>\r\n</TR>\r\n<TR>\r\n<TD ALIGN=CENTER WIDTH=50%>\r\n<BR>\r\n";
  EXPECT_TRUE(folhas[0].contains("fig1.GIF") && folhas[0].contains("fig4.GIF"));
  EXPECT_TRUE(folhas[0].contains(linha2)) << "two rows of two";
  EXPECT_TRUE(folhas[1].contains("fig5.GIF") && folhas[1].contains("fig8.GIF"));
  EXPECT_TRUE(folhas[2].contains("fig9.GIF"));
  EXPECT_FALSE(folhas[2].contains("fig8.GIF"));
  EXPECT_EQ(folhas[2].count("<TD "), 1 + 2) << "one page cell beside the maker's two";
}

// One column prints one page per sheet, so three pages make three sheets. Here the cell is
// WIDTH=80%, unlike the 50% that paginaImpressa gives for one column.
TEST(Impressao, AllPagesOfOneColumnAreOneASheet) {
  const QStringList folhas = folhasImpressas(livroDe(3), 1, contexto());
  ASSERT_EQ(folhas.size(), 3);
  EXPECT_TRUE(folhas[1].contains("<TD ALIGN=CENTER WIDTH=80%>\r\n<BR>\r\n<img SRC=\"/m/fig2.GIF\"> \r\n"));
  EXPECT_TRUE(folhas[1].endsWith("</TR>\r\n</TABLE>\r\n<BR>\r\n</DIV></BODY></HTML>"));
}

// A header grid and the preview grid expected from it.
struct CasoGrade {
  int linhas, colunas;
  GradeImpressao grade;
};

class Grades : public ::testing::TestWithParam<CasoGrade> {};

TEST_P(Grades, OfThePreview) {
  const GradeImpressao g = gradeDeImpressao(GetParam().linhas, GetParam().colunas);
  EXPECT_EQ(g.linhas, GetParam().grade.linhas);
  EXPECT_EQ(g.colunas, GetParam().grade.colunas);
  EXPECT_EQ(g.mudaLinhas, GetParam().grade.mudaLinhas);
  EXPECT_EQ(g.mudaColunas, GetParam().grade.mudaColunas);
}

// 3x3 shrinks to 2x2 with neither flag set. 1x3 becomes 1x2 with mudaLinhas set. 3x1 becomes 1x1
// with mudaColunas set. 2x2, 1x1 and 1x2 stay as they are.
INSTANTIATE_TEST_SUITE_P(Livro, Grades,
                         ::testing::Values(CasoGrade{3, 3, {2, 2, false, false}}, CasoGrade{2, 2, {2, 2, false, false}},
                                           CasoGrade{1, 3, {1, 2, true, false}}, CasoGrade{3, 1, {1, 1, false, true}},
                                           CasoGrade{1, 1, {1, 1, false, false}},
                                           CasoGrade{1, 2, {1, 2, false, false}}));

// The folder must not be readable by group or others. Each grava returns a new ".HTML" name. limpa
// removes the files already written. The file written after limpa must still vanish when p leaves
// scope, together with the folder.
TEST(Impressao, PagesLiveInAPrivateFolderUntilCleared) {
  QString pasta;
  QString arquivo;
  {
    PastaImpressao p;
    pasta = p.pasta();
    ASSERT_FALSE(pasta.isEmpty());
    EXPECT_EQ(QFileInfo(pasta).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    arquivo = p.grava(QStringLiteral("<B>Ação</B>"));
    ASSERT_TRUE(arquivo.endsWith(".HTML"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<B>A\xe7\xe3o</B>")) << "written in Windows-1252";
    f.close();
    const QString segundo = p.grava(QStringLiteral("x"));
    EXPECT_NE(segundo, arquivo);
    p.limpa();
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_FALSE(QFile::exists(segundo));
    p.grava(QStringLiteral("y"));
  }
  EXPECT_FALSE(QFileInfo::exists(pasta)) << "the folder goes with the program";
}

}  // namespace
}  // namespace tavelo::vudero
