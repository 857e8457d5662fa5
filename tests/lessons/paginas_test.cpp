// The printable pages against golden texts: a level of five items (two rows
// of the items table) with two path entries, the level screen without item
// names and without a path, and the performance sheet's table with its blank
// and total rows; the page files are written where the program's temporary
// folder is.
#include <gtest/gtest.h>

#include <QFile>

#include "common/html/html.h"
#include "lessons/core/paginas.h"

namespace tavelo::siltra {
namespace {

// The maker's logo block as the suite's builder writes it.
QString logo() {
  // Builds the logo block with the same Html builder the pages use, so the goldens follow the
  // builder's markup instead of repeating it; every page embeds it right after the BODY tag.
  Html h;
  h.LogoTipo(QStringLiteral("logo.gif"), QStringLiteral("Tavelo"), QString());
  return h.html();
}

// The golden puts four items per row, so five items give one row of A to D and a second row
// holding only E; "E & F" must come out escaped as "E &amp; F".
TEST(SiltraPaginas, ALevelOfFiveItemsWithItsPath) {
  PaginaNivel p;
  p.legenda = "Roteiros:";
  // A semicolon-terminated picture list whose five entries pair up, in order, with the five texts.
  p.figuras = "a.gif;b.gif;c.gif;d.gif;e.gif;";
  p.textos = {"A", "B", "C", "D", "E & F"};
  // Each path entry is a (name, picture) pair; the golden lays them out as a header row of
  // "Disciplina" and "Projeto", then a row of the pictures, then a row of the names.
  p.caminho = {{"Atenção", "x.gif"}, {"Demo", "y.gif"}};
  p.logo = "logo.gif";
  const QString html = htmlNivel(p);
  // One item cell as the golden expects it: an 80 by 80 picture, a line break, then the item's
  // text.
  auto celula = [](const QString& figura, const QString& texto) {
    return "<TD ALIGN=CENTER WIDTH=120>\r\n<img SRC=\"" + figura + "\" Width=\"80\"  Height=\"80\" > \r\n<BR>\r\n" +
           texto + "\r\n</TD>\r\n";
  };
  const QString esperado =
      "<HTML> \r\n<TITLE>Vosk</TITLE>\r\n<BODY bgcolor=#FFFFFF>\r\n" + logo() +
      "<B>\r\n<BR>\r\n<B>\r\n<FONT SIZE=6>\r\nRoteiros:\r\n<BR>\r\n</FONT>\r\n</B>\r\n<DIV ALIGN=CENTER>\r\n"
      "<BR>\r\n<BR>\r\n<FONT SIZE=1>\r\n<TABLE BORDER=2 ALIGN=CENTER>\r\n<TR>\r\n" +
      celula("a.gif", "A") + celula("b.gif", "B") + celula("c.gif", "C") + celula("d.gif", "D") +
      "</TR>\r\n<TR>\r\n" + celula("e.gif", "E &amp; F") +
      "</TR>\r\n</TABLE>\r\n<BR>\r\n<BR>\r\n<HR SIZE=3><BR>\r\n<BR>\r\n"
      "<TABLE BORDER=1 ALIGN=CENTER WIDTH=120>\r\n<TR>\r\n"
      "<TD ALIGN=CENTER WIDTH=120>\r\nDisciplina\r\n<BR>\r\n</TD>\r\n"
      "<TD ALIGN=CENTER WIDTH=120>\r\nProjeto\r\n<BR>\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
      "<TD ALIGN=CENTER WIDTH=120>\r\n<img SRC=\"x.gif\" Width=\"80\"  Height=\"80\" > \r\n</TD>\r\n"
      "<TD ALIGN=CENTER WIDTH=120>\r\n<img SRC=\"y.gif\" Width=\"80\"  Height=\"80\" > \r\n</TD>\r\n</TR>\r\n<TR>\r\n"
      "<TD ALIGN=CENTER WIDTH=120>\r\nAtenção\r\n<BR>\r\n</TD>\r\n"
      "<TD ALIGN=CENTER WIDTH=120>\r\nDemo\r\n<BR>\r\n</TD>\r\n</TR>\r\n</TABLE>\r\n"
      "</DIV></FONT>\r\n</BODY></HTML>";
  EXPECT_EQ(html, esperado) << html.toStdString();
}

// Without path entries and without item names shown, the page still draws the separator and closes
// the same way as a full page. The absence of "BORDER=1" shows the path table is left out.
TEST(SiltraPaginas, TheLevelScreenHasNoItemNamesAndNoPathTableBeforeAChoice) {
  PaginaNivel p;
  p.legenda = "Niveis:";
  p.figuras = "sol.gif;";
  p.textos = {"N1"};
  const QString html = htmlNivel(p);
  EXPECT_FALSE(html.contains("N1"));
  EXPECT_FALSE(html.contains("BORDER=1"));
  EXPECT_TRUE(html.contains("<HR SIZE=3>"));
  EXPECT_TRUE(html.endsWith("</DIV></FONT>\r\n</BODY></HTML>"));
}

// In the golden, a row whose other three cells are empty keeps only its first cell. "Atenção
// Visual" comes out as "Atenção", and the "=====" row becomes an empty row. "02/05/2024 10:00:00"
// is cut to its date.
TEST(SiltraPaginas, TheSheetAsATable) {
  CabecalhoDesempenho c{"Ana", "1A", "01/05/24", "31/05/24", "logo.gif"};
  const QString html = htmlPlanilha(
      c, {{"Atenção Visual", "", "", ""},
          {"=====", "", "", ""},
          {"02/05/2024 10:00:00", "Ache a bola", "2", "1"},
          {" ", "**** TOTAL ****", "2", "1"},
          {" ", "", "", ""}});
  const QString inicio = "<HTML> \r\n<TITLE>Vosk</TITLE>\r\n<BODY bgcolor=#FFFFFF>\r\n" + logo();
  ASSERT_TRUE(html.startsWith(inicio));
  const QString corpo =
      "<BR>\r\n<B>\r\n<FONT SIZE=6>\r\nDesempenho\r\n<BR>\r\n</FONT>\r\n</B>\r\n<DIV ALIGN=CENTER>\r\n"
      "<FONT SIZE=1>\r\n<TABLE BORDER=1 ALIGN=CENTER>\r\n<TR>\r\n<FONT SIZE=4>\r\nAluno: Ana  Classe: 1A\r\n<BR>\r\n"
      "</FONT>\r\n<FONT SIZE=4>\r\n<BR>\r\nData Inicial: 01/05/24 -- Data Final: 31/05/24\r\n<BR>\r\n<BR>\r\n"
      "</FONT>\r\n"
      "<TD ALIGN=LEFT WIDTH=18>\r\nData\r\n</TD>\r\n<TD ALIGN=LEFT WIDTH=400>\r\nNome do Roteiro\r\n</TD>\r\n"
      "<TD ALIGN=CENTER>\r\nAcertos\r\n</TD>\r\n<TD ALIGN=CENTER>\r\nErros\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
      "<TD ALIGN=LEFT WIDTH=18>\r\nAtenção\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
      "</TR>\r\n<TR>\r\n"
      "<TD ALIGN=LEFT WIDTH=18>\r\n02/05/2024\r\n</TD>\r\n<TD ALIGN=LEFT WIDTH=400>\r\nAche a bola\r\n</TD>\r\n"
      "<TD ALIGN=CENTER>\r\n2\r\n</TD>\r\n<TD ALIGN=CENTER>\r\n1\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
      "<TD ALIGN=LEFT WIDTH=18>\r\n \r\n</TD>\r\n<TD ALIGN=LEFT WIDTH=400>\r\n**** TOTAL ****\r\n</TD>\r\n"
      "<TD ALIGN=CENTER>\r\n2\r\n</TD>\r\n<TD ALIGN=CENTER>\r\n1\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
      "<TD ALIGN=LEFT WIDTH=18>\r\n \r\n</TD>\r\n</TR>\r\n<TR>\r\n"
      "</TR>\r\n</TABLE>\r\n</DIV></FONT>\r\n</BODY></HTML>";
  // Only the part after the shared head is compared, because the head was already checked with
  // startsWith above.
  EXPECT_EQ(html.mid(inicio.size()), corpo) << html.toStdString();
}

TEST(SiltraPaginas, TheChartPageShowsItsPictureUnderTheHead) {
  const QString html = htmlGrafico({"Ana", "1A", "01/05/24", "31/05/24", "logo.gif"}, "grafico.png");
  EXPECT_TRUE(html.endsWith("<img SRC=\"grafico.png\"> \r\n</BODY></HTML>"));
}

// Writing the same text twice must give two different paths ending in ".HTML". The written file
// carries a utf-8 charset declaration that the input text lacks, so it must be added on writing.
TEST(SiltraPaginas, EachPageIsANewFile) {
  const QString a = escrevePagina("<HTML> \r\n<TITLE>x</TITLE>\r\n");
  const QString b = escrevePagina("<HTML> \r\n<TITLE>x</TITLE>\r\n");
  ASSERT_FALSE(a.isEmpty());
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.endsWith(".HTML"));
  QFile f(a);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("charset=\"utf-8\""));
}

}  // namespace
}  // namespace tavelo::siltra
