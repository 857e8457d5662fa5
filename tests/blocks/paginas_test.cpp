// The report's pages: the head with the pupil, class and dates, the chart's
// picture, and the sheet as a table whose empty cells before a total keep the
// total in its column.
#include <gtest/gtest.h>

#include "blocks/paginas.h"

namespace tavelo::zududo {
namespace {

const CabecalhoPagina kCabecalho{"logo.GIF", "Ana", "Turma <A>", "01/12/26", "14/12/26"};

// The text of a page after the logo block (which closes with its rule).
QString corpo(const QString& pagina) { return pagina.mid(pagina.indexOf("<HR SIZE=1>") + 11); }

TEST(Paginas, TheSheetPageIsATableOfTheSheet) {
  const QList<LinhaPlanilha> linhas{titulosPlanilha(),
                                    {"Matemática", "", "", ""},
                                    {"10/12/2026 10:00:00", "Somas & restas", "2", "1"},
                                    {"", "*** TOTAL ***", "2", "1"}};
  const QString p = paginaPlanilha(kCabecalho, linhas);
  EXPECT_TRUE(p.startsWith("<HTML> \r\n<TITLE>Vosk</TITLE>\r\n<BODY bgcolor=#FFFFFF>\r\n"));
  EXPECT_TRUE(p.contains("<img SRC=\"logo.GIF\"> \r\n"));
  EXPECT_TRUE(p.contains("Tavelo - Software Educativo\r\n"));
  EXPECT_EQ(corpo(p),
            "<BR>\r\n<B>\r\n<FONT SIZE=6>\r\nDesempenho\r\n<BR>\r\n</FONT>\r\n</B>\r\n<DIV ALIGN=CENTER>\r\n"
            "<FONT SIZE=1>\r\n<TABLE BORDER=1 ALIGN=CENTER>\r\n<TR>\r\n<FONT SIZE=4>\r\n"
            "Aluno: Ana  Classe: Turma &lt;A&gt;\r\n<BR>\r\n</FONT>\r\n<FONT SIZE=4>\r\n<BR>\r\n"
            "Data Inicial: 01/12/26 -- Data Final: 14/12/26\r\n<BR>\r\n<BR>\r\n</FONT>\r\n"
            // caption row
            "<TD ALIGN=LEFT WIDTH=18>\r\nData\r\n</TD>\r\n<TD ALIGN=LEFT WIDTH=400>\r\nNome do Roteiro\r\n</TD>\r\n"
            "<TD ALIGN=CENTER>\r\nAcertos\r\n</TD>\r\n<TD ALIGN=CENTER>\r\nErros\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
            // heading row
            "<TD ALIGN=LEFT WIDTH=18>\r\nMatemática\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
            // data row: the date without its time
            "<TD ALIGN=LEFT WIDTH=18>\r\n10/12/2026\r\n</TD>\r\n<TD ALIGN=LEFT WIDTH=400>\r\nSomas &amp; restas\r\n"
            "</TD>\r\n<TD ALIGN=CENTER>\r\n2\r\n</TD>\r\n<TD ALIGN=CENTER>\r\n1\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
            // total row
            "<TD ALIGN=LEFT WIDTH=18>\r\n</TD>\r\n<TD ALIGN=LEFT WIDTH=400>\r\n*** TOTAL ***\r\n</TD>\r\n"
            "<TD ALIGN=CENTER>\r\n2\r\n</TD>\r\n<TD ALIGN=CENTER>\r\n1\r\n</TD>\r\n</TR>\r\n<TR>\r\n"
            "</TR>\r\n</TABLE>\r\n</DIV></FONT>\r\n</BODY></HTML>");
}

TEST(Paginas, TheChartPageShowsThePictureAndNamesWhatWasNotFoundGeneric) {
  CabecalhoPagina c = kCabecalho;
  c.aluno.clear();
  c.classe.clear();
  const QString p = paginaGrafico(c, "grafico.TMP");
  EXPECT_EQ(corpo(p),
            "<BR>\r\n<B>\r\n<FONT SIZE=6>\r\nDesempenho\r\n<BR>\r\n</FONT>\r\n</B>\r\n<DIV ALIGN=CENTER>\r\n"
            "<FONT SIZE=1>\r\n<TABLE BORDER=1 ALIGN=CENTER>\r\n<TR>\r\n<FONT SIZE=4>\r\n"
            "Aluno: Genérico  Classe: Genérico\r\n<BR>\r\n</FONT>\r\n<FONT SIZE=4>\r\n<BR>\r\n"
            "Data Inicial: 01/12/26 -- Data Final: 14/12/26\r\n<BR>\r\n<BR>\r\n<img SRC=\"grafico.TMP\"> \r\n"
            "</BODY></HTML>");
  EXPECT_TRUE(paginaPlanilha(c, {}).contains("Aluno:   Classe: \r\n")) << "the sheet page leaves them empty";
}

}  // namespace
}  // namespace tavelo::zududo
