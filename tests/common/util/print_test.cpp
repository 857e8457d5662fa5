// The print seam: where a print goes (a test's handler, the PDF of
// TAVELO_PRINT_PDF, the printer back end, a PDF in the documents folder when
// there is no printer), how its pages are laid out, and the recording double.
#include "common/util/print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "common/util/scoped_env.h"

namespace tavelo {
namespace {

using test::ScopedEnv;

// A back end that says whether there is a printer and records what reaches it.
class FakeBackend : public PrinterBackend {
 public:
  // The counts live outside the object, so the test can still read them after the back end has
  // been handed to setPrinterBackend.
  FakeBackend(Availability a, int* prints, int* setups) : a_(a), prints_(prints), setups_(setups) {}
  Availability availability() const override { return a_; }
  // Every print that reaches this back end succeeds and names no PDF file.
  PrintOutcome print(const PrintJob&, PrintPrompt, QWidget*) override {
    ++*prints_;
    return {PrintStatus::Printed, QString()};
  }
  bool pageSetup(QWidget*) override {
    ++*setups_;
    return true;
  }

 private:
  Availability a_;
  int* prints_;
  int* setups_;
};

// Builds a one-page job whose page function paints a red square and reports success.
PrintJob pagina(const QString& titulo) {
  return {titulo, [](QPagedPaintDevice& d) {
            QPainter p(&d);
            p.fillRect(QRect(0, 0, 100, 100), Qt::red);
            return true;
          }};
}

class PrintSeam : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Clears the back end so that each later test starts with no printer.
  void TearDown() override { setPrinterBackend(nullptr); }
  QString documentos() const { return QDir(dir_.path()).filePath("Documents"); }

  QTemporaryDir dir_;
  // The documents folder of a print without a printer lies in this home.
  ScopedEnv home_{"HOME", dir_.path().toUtf8()};
  // XDG_CONFIG_HOME is also pointed inside the temporary folder, so this test's environment is
  // kept out of the user's real configuration folder.
  ScopedEnv xdg_{"XDG_CONFIG_HOME", (dir_.path() + "/config").toUtf8()};
  // An empty TAVELO_PRINT_PDF counts as no fixed PDF, so the printer and documents-folder routes
  // are the ones reached.
  ScopedEnv semPdf_{"TAVELO_PRINT_PDF", ""};
};

TEST_F(PrintSeam, TheFixedPdfThenThePrinterThenAPdfInTheDocuments) {
  int prints = 0, setups = 0;
  // No back end and no printer: a PDF in the documents folder, named after the job.
  PrintOutcome o = print(pagina("Impressão de Aula"), PrintPrompt::WithoutDialog);
  ASSERT_TRUE(o.printed());
  EXPECT_EQ(QFileInfo(o.pdfFile).fileName(), "Impressão de Aula.pdf");
  EXPECT_TRUE(o.pdfFile.startsWith(documentos()));
  // With no back end there is nothing to set up, so pageSetup reports false.
  EXPECT_FALSE(pageSetup());

  setPrinterBackend(new FakeBackend(PrinterBackend::Availability::NoPrinter, &prints, &setups));
  o = print(pagina("Impressão de Aula"), PrintPrompt::WithDialog);
  ASSERT_TRUE(o.printed());
  // The first PDF already exists, so the same title gets " (2)"; a back end that reports no
  // printer is never asked to print.
  EXPECT_EQ(QFileInfo(o.pdfFile).fileName(), "Impressão de Aula (2).pdf");
  EXPECT_EQ(prints, 0);

  setPrinterBackend(new FakeBackend(PrinterBackend::Availability::Printer, &prints, &setups));
  // The default prompt is used here; this back end has a printer, so the job reaches it once.
  EXPECT_TRUE(print(pagina("x")).printed());
  EXPECT_EQ(prints, 1);
  EXPECT_TRUE(pageSetup());
  EXPECT_EQ(setups, 1);

  // The setting wins over the printer: every print writes that file, no set-up.
  const QString fixo = dir_.filePath("saida/pagina.pdf");
  // The scoped setting is put back when the test ends.
  ScopedEnv pdf("TAVELO_PRINT_PDF", fixo.toUtf8());
  o = print(pagina("y"), PrintPrompt::WithDialog);
  ASSERT_TRUE(o.printed());
  EXPECT_EQ(o.pdfFile, fixo);
  QFile f(fixo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // pdfPageCount reads the written bytes and finds the single page that pagina draws.
  EXPECT_EQ(pdfPageCount(bytes), 1);
  EXPECT_EQ(prints, 1);
  // While the fixed PDF is set, page setup does not reach the back end, so the count stays at 1.
  EXPECT_FALSE(pageSetup());
  EXPECT_EQ(setups, 1);
}

TEST_F(PrintSeam, AnUnwritablePdfOrAFailedPageIsAFailure) {
  // A plain file stands where a folder would be needed, so a PDF path beneath it cannot be
  // created.
  QFile arquivo(dir_.filePath("arquivo"));
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.close();
  {
    ScopedEnv pdf("TAVELO_PRINT_PDF", dir_.filePath("arquivo/x.pdf").toUtf8());
    EXPECT_EQ(print(pagina("x")).status, PrintStatus::Failed);
  }
  ScopedEnv pdf("TAVELO_PRINT_PDF", dir_.filePath("falha.pdf").toUtf8());
  // A page function that returns false fails the print, and no partial PDF is left behind.
  const PrintJob falha{"falha", [](QPagedPaintDevice&) { return false; }};
  EXPECT_EQ(print(falha).status, PrintStatus::Failed);
  EXPECT_FALSE(QFile::exists(dir_.filePath("falha.pdf")));
  // A job with no page function at all also fails.
  EXPECT_EQ(print(PrintJob{"vazio", {}}).status, PrintStatus::Failed);
}

TEST_F(PrintSeam, PdfNamesAreSafeAndNeverOverwrite) {
  // Slash, colon and angle brackets become underscores, surrounding spaces are trimmed, and an
  // empty title or "../../x" falls back to "Impressão.pdf"; every name lies directly in the
  // documents folder.
  const struct {
    const char* titulo;
    const char* arquivo;
  } casos[] = {
      {"Relatório 1/2: A<B>", "Relatório 1_2_ A_B_.pdf"},
      {"", "Impressão.pdf"},
      {"../../x", "Impressão.pdf"},
      {"  livro  ", "livro.pdf"},
  };
  for (const auto& c : casos) {
    const QString f = pdfFileFor(c.titulo);
    EXPECT_EQ(QFileInfo(f).fileName(), QString::fromUtf8(c.arquivo)) << c.titulo;
    EXPECT_EQ(QFileInfo(f).absolutePath(), documentos());
  }
  // The temporary QFile creates livro.pdf and closes it at the end of the statement, so the next
  // name asked for becomes "livro (2).pdf".
  QFile(pdfFileFor("livro")).open(QIODevice::WriteOnly);
  EXPECT_EQ(QFileInfo(pdfFileFor("livro")).fileName(), "livro (2).pdf");
}

TEST_F(PrintSeam, TheRecordingPrinterSeesEveryPageAndAnswers) {
  // While this object exists, prints go to it and are recorded in place of any back end.
  RecordingPrinter impressora;
  QImage vermelha(400, 300, QImage::Format_RGB32);
  vermelha.fill(Qt::red);
  QImage enorme(6000, 200, QImage::Format_RGB32);
  enorme.fill(Qt::blue);
  // Three images, one of them null and one far wider than a page, are expected to give exactly
  // three pages.
  EXPECT_TRUE(
      print(PrintJob::images({vermelha, enorme, QImage()}, "fotos"), PrintPrompt::WithoutDialog).printed());

  QTextDocument longo;
  QString html;
  for (int i = 0; i < 300; ++i) html += QStringLiteral("<p>Linha %1 do relatório</p>").arg(i);
  longo.setHtml(html);
  // answer is the status the recording printer returns for the next print.
  impressora.answer = PrintStatus::Cancelled;
  EXPECT_EQ(print(PrintJob::document(&longo, "relatório")).status, PrintStatus::Cancelled);
  // pageSetup reports false here, yet the call is still counted in pageSetups.
  EXPECT_FALSE(pageSetup());

  ASSERT_EQ(impressora.prints.size(), 2);
  EXPECT_EQ(impressora.prints[0].title, "fotos");
  EXPECT_EQ(impressora.prints[0].prompt, PrintPrompt::WithoutDialog);
  EXPECT_EQ(impressora.prints[0].pages, 3);
  // The document print gave no prompt, so WithDialog is the default.
  EXPECT_EQ(impressora.prints[1].prompt, PrintPrompt::WithDialog);
  // The 300 paragraphs are expected to run past three pages.
  EXPECT_GT(impressora.prints[1].pages, 3);
  EXPECT_EQ(impressora.pageSetups, 1);
}

TEST_F(PrintSeam, APageSetUpHoldsForLaterPrints) {
  // With nothing set up, the layout is A4 in portrait.
  const QPageLayout antes = pageLayout();
  EXPECT_EQ(antes.pageSize().id(), QPageSize::A4);
  EXPECT_EQ(antes.orientation(), QPageLayout::Portrait);
  QPageLayout deitada = antes;
  deitada.setOrientation(QPageLayout::Landscape);
  // The layout set here applies to later prints: the page function reads it from the device and
  // finds it wider than tall.
  setPageLayout(deitada);
  RecordingPrinter impressora;
  QSizeF tamanho;
  print(PrintJob{"x", [&](QPagedPaintDevice& d) {
                   tamanho = d.pageLayout().fullRect(QPageLayout::Millimeter).size();
                   return true;
                 }});
  EXPECT_GT(tamanho.width(), tamanho.height());
  // Restored so that other tests again see A4 in portrait.
  setPageLayout(antes);
}

}  // namespace
}  // namespace tavelo
