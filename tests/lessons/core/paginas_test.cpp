// The level page against golden texts: a level of five items (two rows of
// the items table) with two path entries, and the level screen without item
// names and without a path.
#include <gtest/gtest.h>

#include "common/html/html.h"
#include "common/report/paginas.h"
#include "lessons/core/paginas.h"

namespace tavelo::lessons {
namespace {

// The maker's logo block as the suite's builder writes it.
QString logo() {
  Html h;
  h.LogoTipo(QStringLiteral("logo.gif"), report::nomeEmpresa(), report::enderecoSite());
  return h.html();
}

TEST(SiltraPaginas, ALevelOfFiveItemsWithItsPath) {
  PaginaNivel p;
  p.legenda = "Roteiros:";
  p.figuras = "a.gif;b.gif;c.gif;d.gif;e.gif;";
  p.textos = {"A", "B", "C", "D", "E & F"};
  p.caminho = {{"Atenção", "x.gif"}, {"Demo", "y.gif"}};
  p.logo = "logo.gif";
  const QString html = htmlNivel(p);
  auto celula = [](const QString& figura, const QString& texto) {
    return "<TD ALIGN=CENTER WIDTH=120>\r\n<img SRC=\"" + figura +
           "\" Width=\"80\"  Height=\"80\" > \r\n<BR>\r\n" + texto + "\r\n</TD>\r\n";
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
      "<TD ALIGN=CENTER WIDTH=120>\r\n<img SRC=\"y.gif\" Width=\"80\"  Height=\"80\" > "
      "\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
      "<TD ALIGN=CENTER WIDTH=120>\r\nAtenção\r\n<BR>\r\n</TD>\r\n"
      "<TD ALIGN=CENTER WIDTH=120>\r\nDemo\r\n<BR>\r\n</TD>\r\n</TR>\r\n</TABLE>\r\n"
      "</DIV></FONT>\r\n</BODY></HTML>";
  EXPECT_EQ(html, esperado) << html.toStdString();
}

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

// Names and pictures from the manager's lists are shown as written: no text
// or path adds a tag or an attribute to the page.
TEST(SiltraPaginas, NamesAndPathsAreEscaped) {
  const QString hostil = "<b onclick=\"x\">A & B</b>";
  PaginaNivel p;
  p.legenda = hostil;
  p.figuras = "a\" onerror=\"x.gif;";
  p.textos = {hostil};
  p.caminho = {{hostil, "\"><script>.gif"}};
  p.logo = hostil;
  const QString html = htmlNivel(p);
  EXPECT_FALSE(html.contains("<b onclick")) << html.toStdString();
  EXPECT_FALSE(html.contains("<script>"));
  EXPECT_FALSE(html.contains("\" onerror="));
  EXPECT_TRUE(html.contains("&lt;b onclick=&quot;x&quot;&gt;A &amp; B&lt;/b&gt;"));
}

}  // namespace
}  // namespace tavelo::lessons
