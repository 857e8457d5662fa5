/*
 * Checks the exact markup that Html builds, one call after another, into a single text read back
 * by html(). A full report page is built call by call and compared with a hand-written golden
 * file, so any change in the order of calls changes the expected text. Single calls are then
 * checked each on a fresh builder. Last, setHtml and FinalizaHtml are checked together.
 */
#include "common/html/html.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace tavelo {
namespace {

// A report page as the suite's printing callers build one, against a page written by hand.
TEST(Html, ReportPageMatchesTheGoldenPage) {
  Html h;
  h.InicializaHtml("Desempenho & Notas", "#FFFFFF");
  h.LogoTipo("logo.gif", "Tavelo Educação", "contato@tavelo.example");
  h.Pula_Linha(1);
  h.Negrito();
  h.Font("6");
  h.Txt("Desempenho", true);
  h.xFont();
  h.xNegrito();
  h.Alinhamento(0);
  h.Font("4");
  h.Txt("Aluno: Ana <B> & Cia  Classe: 3ª \"A\"", true);  // names from the register are shown as written
  h.xFont();
  h.Borda(true, 1, "80%");
  h.BordaLinha();
  h.BordaColuna(0, "120");
  h.Txt("linha 1\r\nlinha 2");
  h.xBordaColuna();
  h.BordaColuna(1, "", "2");
  h.Img("fig.gif", 100.5f, 200);
  h.xBordaColuna();
  h.BordaColuna(2);
  h.Img("a&b \"x\".gif");
  h.xBordaColuna();
  h.xBordaLinha();
  h.xBorda();
  h.xAlinhamento();
  h.Alinhamento(1);
  h.Alinhamento(2);
  h.Alinhamento(7);
  h.xAlinhamento();
  h.Desenha_Linha();
  h.Italico();
  h.xItalico();
  h.listaDefinicao();
  h.termoDL();
  h.defineDL();
  h.xlistaDefinicao();
  h.Traça_Linha(2);
  h.FinalizaHtml();

  // The golden file is found through the TAVELO_HTML_TEST_DIR macro; if it cannot be opened, the
  // test stops and prints the path.
  QFile golden(QStringLiteral(TAVELO_HTML_TEST_DIR "/golden_page.html"));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
  // Comparing std::string values lets a failure print both texts in full.
  EXPECT_EQ(h.html().toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
}

// build makes the calls on the builder, and expected holds the whole text html() must then return.
struct PieceCase {
  const char* name;
  std::function<void(Html&)> build;
  const char* expected;
};

TEST(Html, SinglePieces) {
  const PieceCase cases[] = {
      {"cell 0", [](Html& h) { h.BordaColuna(0); }, "<TD ALIGN=CENTER>\r\n"},
      {"cell 1", [](Html& h) { h.BordaColuna(1); }, "<TD ALIGN=RIGHT>\r\n"},
      {"cell out of range", [](Html& h) { h.BordaColuna(5, "9"); }, "<TD ALIGN= WIDTH=9>\r\n"},
      {"div 1", [](Html& h) { h.Alinhamento(1); }, "<DIV ALIGN=LEFT>\r\n"},
      {"img no size", [](Html& h) { h.Img("x.gif", 0, 0); }, "<img SRC=\"x.gif\"> \r\n"},
      {"img empty", [](Html& h) { h.Img(""); }, "<img SRC=\"\"> \r\n"},
      {"two lines", [](Html& h) { h.Txt("a\r\nb"); }, "a<BR>b\r\n"},
      {"lone LF kept", [](Html& h) { h.Txt("a\nb", true); }, "a\nb\r\n<BR>\r\n"},
      {"plain table", [](Html& h) { h.Borda(false, 0, ""); }, "<TABLE BORDER=0>\r\n"},
      {"breaks", [](Html& h) { h.Pula_Linha(3); }, "<BR>\r\n<BR>\r\n<BR>\r\n"},
      {"no breaks", [](Html& h) { h.Pula_Linha(0); }, ""},
      {"restart",
       [](Html& h) {
         h.Negrito();
         // Expected shows no bold tag, so InicializaHtml throws away earlier text; with no
         // arguments the title and bgcolor come out empty.
         h.InicializaHtml();
       },
       "<HTML> \r\n<TITLE></TITLE>\r\n<BODY bgcolor=>\r\n"},
  };
  for (const PieceCase& c : cases) {
    // Each case gets its own Html so no markup carries over from the case before.
    Html h;
    c.build(h);
    EXPECT_EQ(h.html(), QString::fromUtf8(c.expected)) << c.name;
  }
  Html h;
  // setHtml replaces the text, and FinalizaHtml appends its closing tags with no line ends.
  h.setHtml("x");
  h.FinalizaHtml();
  EXPECT_EQ(h.html(), "x</BODY></HTML>");
}

}  // namespace
}  // namespace tavelo
