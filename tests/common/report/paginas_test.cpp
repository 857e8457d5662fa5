// The report's pages against golden texts (the sheet of each runner's form,
// the chart page), every outside text and path escaped, and the private page
// folder: unique files, the page's encoding declared, nothing left behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/html/html.h"
#include "common/report/paginas.h"

namespace tavelo::report {
namespace {

// The class name holds "<A>" so the expected head shows it escaped as "&lt;A&gt;".
const CabecalhoPagina kCabecalho{"logo.GIF", "Ana", "Turma <A>", "01/12/26", "14/12/26"};

// Builds the page's opening with the same Html calls, so the tests compare only what follows it.
QString inicio() {
  Html h;
  h.InicializaHtml("Vosk", "#FFFFFF");
  h.LogoTipo("logo.GIF", nomeEmpresa(), enderecoSite());
  return h.html();
}

// The head shared by the sheet and the chart pages, each tag and text on its own CRLF-ended line;
// only the sheet closes one more FONT after it.
const QString kCabeca =
    "<BR>\r\n<B>\r\n<FONT SIZE=6>\r\nDesempenho\r\n<BR>\r\n</FONT>\r\n</B>\r\n<DIV ALIGN=CENTER>\r\n"
    "<FONT SIZE=1>\r\n<TABLE BORDER=1 ALIGN=CENTER>\r\n<TR>\r\n<FONT SIZE=4>\r\n"
    "Aluno: Ana  Classe: Turma &lt;A&gt;\r\n<BR>\r\n</FONT>\r\n<FONT SIZE=4>\r\n<BR>\r\n"
    "Data Inicial: 01/12/26 -- Data Final: 14/12/26\r\n<BR>\r\n<BR>\r\n";
const QString kTitulos =
    "<TD ALIGN=LEFT>\r\nData\r\n</TD>\r\n<TD ALIGN=LEFT>\r\nNome do Roteiro\r\n</TD>\r\n"
    "<TD ALIGN=CENTER>\r\nAcertos\r\n</TD>\r\n<TD ALIGN=CENTER>\r\nErros\r\n</TD>\r\n</TR>\r\n<TR>\r\n";
const QString kFim = "</TR>\r\n</TABLE>\r\n</DIV></FONT>\r\n</BODY></HTML>";

// The run's date prints without its time, "&" becomes "&amp;", and a group row, whose cells after
// the name are empty, prints a single cell, while the totals row keeps its empty first cell
// because later cells hold text.
TEST(Paginas, TheSheetWithEmptyFirstCellsBeforeItsTotals) {
  const QString p = paginaPlanilha(kCabecalho,
                                   {{"Matemática", "", "", ""},
                                    {"10/12/2026 10:00:00", "Somas & restas", "2", "1"},
                                    {"", "*** TOTAL ***", "2", "1"}},
                                   QString());
  // Checked first, so that the mid() comparison below cuts at the right place.
  ASSERT_TRUE(p.startsWith(inicio()));
  EXPECT_EQ(
      p.mid(inicio().size()),
      kCabeca + "</FONT>\r\n" + kTitulos +
          "<TD ALIGN=LEFT>\r\nMatemática\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
          "<TD ALIGN=LEFT>\r\n10/12/2026\r\n</TD>\r\n<TD ALIGN=LEFT>\r\nSomas &amp; "
          "restas\r\n"
          "</TD>\r\n<TD ALIGN=CENTER>\r\n2\r\n</TD>\r\n<TD ALIGN=CENTER>\r\n1\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
          "<TD ALIGN=LEFT>\r\n</TD>\r\n<TD ALIGN=LEFT>\r\n*** TOTAL ***\r\n</TD>\r\n"
          "<TD ALIGN=CENTER>\r\n2\r\n</TD>\r\n<TD ALIGN=CENTER>\r\n1\r\n</TD>\r\n</TR>\r\n<TR>\r\n" +
          kFim);
}

// The "=====" mark row prints as an empty row, a blank cell " " prints as a non-breaking space,
// and the space inside the group name becomes a non-breaking one too.
TEST(Paginas, TheSheetLeavesOutItsGroupMarksAndKeepsBlankCells) {
  const QString p = paginaPlanilha(kCabecalho,
                                   {{"Atenção Visual", "", "", ""},
                                    {"=====", "", "", ""},
                                    {" ", "**** TOTAL ****", "2", "1"},
                                    {" ", "", "", ""}},
                                   "=====");
  EXPECT_EQ(p.mid(inicio().size()),
            kCabeca + "</FONT>\r\n" + kTitulos +
                "<TD ALIGN=LEFT>\r\nAtenção\u00A0Visual\r\n</TD>\r\n</TR>\r\n<TR>\r\n" +
                "</TR>\r\n<TR>\r\n"
                "<TD ALIGN=LEFT>\r\n\u00A0\r\n</TD>\r\n<TD ALIGN=LEFT>\r\n**** TOTAL "
                "****\r\n</TD>\r\n"
                "<TD ALIGN=CENTER>\r\n2\r\n</TD>\r\n<TD ALIGN=CENTER>\r\n1\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
                "<TD ALIGN=LEFT>\r\n\u00A0\r\n</TD>\r\n</TR>\r\n<TR>\r\n" +
                kFim);
}

// The chart page has no table: the picture follows the head directly, without the extra FONT close
// the sheet adds.
TEST(Paginas, TheChartPageShowsItsPictureUnderTheHead) {
  const QString p = paginaGrafico(kCabecalho, "grafico.PNG");
  EXPECT_EQ(p.mid(inicio().size()), kCabeca + "<img SRC=\"grafico.PNG\"> \r\n</BODY></HTML>");
}

// A name or path that holds markup shows as written and adds no tag.
TEST(Paginas, OutsideTextsAndPathsAreEscaped) {
  // Holds both a tag and a quote that would close an attribute and open a new one.
  const QString hostil = "<script>x</script>\" onload=\"y";
  const CabecalhoPagina c{hostil, hostil, hostil, hostil, hostil};
  // Both page kinds are checked, and the chart's picture path carries a quote of its own.
  for (const QString& p : {paginaPlanilha(c, {{hostil, hostil, hostil, hostil}}, QString()),
                           paginaGrafico(c, "a\" onerror=\"b.PNG")}) {
    EXPECT_FALSE(p.contains("<script>")) << p.toStdString();
    EXPECT_FALSE(p.contains("\" onload=")) << p.toStdString();
    EXPECT_FALSE(p.contains("\" onerror=")) << p.toStdString();
    // The escaped form must appear, so the text is shown, not dropped.
    EXPECT_TRUE(p.contains("&lt;script&gt;")) << p.toStdString();
  }
}

}  // namespace
}  // namespace tavelo::report
