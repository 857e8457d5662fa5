// The sheet page as it prints: written to its page file, shown in the page
// viewer and printed to a PDF through the suite's print path, then read back
// as text. Every date stays on one line with its script, and every group's
// name prints whole, for the sheet of each runner.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "common/report/paginas.h"
#include "common/ui/page_viewer.h"
#include "common/util/page_folder.h"
#include "common/util/scoped_env.h"
#include "support/fotos.h"
#include "support/require.h"
#include "support/x_tools.h"

namespace tavelo::report {
namespace {

// The page's text as pdftotext lays it out, one printed line per entry.
QStringList linhasImpressas(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  // A non-breaking space reads as a blank.
  return QString::fromUtf8(p.readAllStandardOutput())
      .replace(QChar(0x00A0), QLatin1Char(' '))
      .split(QLatin1Char('\n'));
}

QString imprime(const QString& html, const QString& nome) {
  PageFolder pasta;
  const QString pagina = pasta.writePage(html);
  if (pagina.isEmpty()) return QString();
  PageViewer viewer;
  viewer.Navigate(pagina);
  const QString pdf = QDir(test::artefactsFolder(QStringLiteral("report"))).filePath(nome);
  QFile::remove(pdf);
  test::ScopedEnv env("TAVELO_PRINT_PDF", pdf.toLocal8Bit());
  return viewer.ExecWB(6, 2).printed() ? pdf : QString();
}

struct Caso {
  const char* nome;
  QList<LinhaPlanilha> linhas;
  QString marcaGrupo;
  QStringList grupos;
};

TEST(PaginaImpressa, DatesStayOnOneLineWithTheirScriptAndGroupNamesPrintWhole) {
  if (!test::requireOrSkip(QStringList{QStringLiteral("pdftotext")})) return;
  const CabecalhoPagina cabecalho{QString(), "Ana Beatriz", "Turma da Manhã", "13/11/26", "14/12/26"};
  const Caso casos[] = {
      {"zududo_planilha.pdf",
       {{"Ciências", "", "", ""},
        {"12/12/2026 10:15:00", "Os animais da fazenda", "3", "1"},
        {"", "*** TOTAL ***", "3", "1"},
        {"Desenv. Sensorio Motor", "", "", ""},
        {"01/12/2026 08:05:30", "Cores e formas", "12", "0"},
        {"", "*** TOTAL ***", "12", "0"},
        {"", "", "", ""},
        {"", "*** TOTAL GERAL***", "15", "1"}},
       QString(),
       {"Ciências", "Desenv. Sensorio Motor"}},
      {"siltra_planilha.pdf",
       {{"Desenvolvimento Sensório Motor", "", "", ""},
        {"=====", "", "", ""},
        {"12/12/2026 10:15:00", "Ache a bola", "3", "1"},
        {" ", "**** TOTAL ****", "3", "1"},
        {" ", "", "", ""},
        {"Língua Portuguesa", "", "", ""},
        {"=====", "", "", ""},
        {"30/11/2026 17:45:10", "Sílabas", "0", "2"},
        {" ", "**** TOTAL ****", "0", "2"},
        {" ", "", "", ""},
        {" ", "**** TOTAL GERAL ****", "3", "3"},
        {" ", "", "", ""}},
       QStringLiteral("====="),
       {"Desenvolvimento Sensório Motor", "Língua Portuguesa"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString pdf =
        imprime(paginaPlanilha(cabecalho, c.linhas, c.marcaGrupo), QString::fromLatin1(c.nome));
    ASSERT_FALSE(pdf.isEmpty());
    const QList<QImage> paginas = tavelo::test::paginasPdf(pdf, 100);
    EXPECT_TRUE(tavelo::test::guardaFoto(
        paginas.value(0), "report",
        QStringLiteral("item06_after_impresso_%1.png").arg(QString::fromLatin1(c.nome).section('_', 0, 0))));
    const QStringList impressas = linhasImpressas(pdf);
    ASSERT_FALSE(impressas.isEmpty());
    auto linhaCom = [&](const QString& texto) {
      for (const QString& l : impressas)
        if (l.contains(texto)) return l;
      return QString();
    };
    for (const LinhaPlanilha& l : c.linhas) {
      if (l[1].isEmpty() || l[0].trimmed().isEmpty()) continue;
      // The date without its time, on the line of its script and counts.
      const QString data = l[0].section(QLatin1Char(' '), 0, 0);
      const QString linha = linhaCom(data);
      EXPECT_TRUE(linha.contains(l[1])) << qPrintable(data) << " printed as: " << qPrintable(linha);
      EXPECT_FALSE(linha.contains(l[0].section(QLatin1Char(' '), 1)))
          << "the time printed: " << qPrintable(linha);
    }
    for (const QString& g : c.grupos)
      EXPECT_FALSE(linhaCom(g).isEmpty()) << qPrintable(g) << " not printed whole";
    if (!c.marcaGrupo.isEmpty()) {
      EXPECT_TRUE(linhaCom(c.marcaGrupo).isEmpty());
    }
  }
}

}  // namespace
}  // namespace tavelo::report
