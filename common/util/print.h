#pragma once
// Printing: every program prints through this seam, never through QPrinter
// directly, so that a machine without a printer still gets its page (a PDF)
// and tests can see what would have gone to paper.
//
// What callers may rely on:
// - print() is synchronous: it returns once the pages are written (or the
//   user cancelled the dialog). WithDialog shows the print dialog first (the
//   browser control's print with option 0); WithoutDialog prints at once
//   (option 2, and the programs' own prints).
// - Where it goes, in this order: a handler installed by a test; the PDF
//   named by the setting TAVELO_PRINT_PDF (every print writes that file, no
//   dialog is shown and page set-up does nothing); the printer back end the
//   program installed (tavelo_print, usePrinter()); otherwise, and when the
//   machine has no printer, a PDF in the user's documents folder, its path in
//   the outcome.
// - Every print uses the page layout in force (A4 portrait until the page
//   set-up changes it), so a set-up holds for the later prints of the program.
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QTextDocument;
class QWidget;

namespace tavelo {

// What is printed: a function that paints every page on the device (calling
// its newPage() between pages) and says whether it succeeded.
struct PrintJob {
  QString title;  // the job's name (printer queue, PDF file name)
  std::function<bool(QPagedPaintDevice& device)> render;

  // A text document, paginated to the page (an HTML page as a viewer shows it).
  // The document must outlive the print.
  static PrintJob document(const QTextDocument* document, const QString& title);
  // Pictures, one per page, scaled down to fit the page and centred at its top.
  static PrintJob images(const QList<QImage>& pictures, const QString& title);
};

enum class PrintPrompt { WithDialog, WithoutDialog };
enum class PrintStatus { Printed, Cancelled, Failed };

struct PrintOutcome {
  PrintStatus status = PrintStatus::Failed;
  QString pdfFile;  // the PDF written, when the print went to a file
  bool printed() const { return status == PrintStatus::Printed; }
};

PrintOutcome print(const PrintJob& job, PrintPrompt prompt = PrintPrompt::WithDialog,
                   QWidget* parent = nullptr);

// The page set-up dialog (the browser control's command 8); true when the
// user changed the layout. Nothing is shown under TAVELO_PRINT_PDF or without
// a printer back end.
bool pageSetup(QWidget* parent = nullptr);

// The page layout every print uses.
QPageLayout pageLayout();
void setPageLayout(const QPageLayout& layout);

// Writes the job into a PDF file with the layout in force; Printed with the
// file's path, or Failed when the file could not be written.
PrintOutcome printToPdf(const PrintJob& job, const QString& file);

// A new file name in the user's documents folder for a print without a printer:
// the job's title made safe, ".pdf", numbered when the name is taken.
QString pdfFileFor(const QString& title);

// The printer back end a program installs (tavelo_print): it prints the job on
// a printer, and says NoPrinter when the machine has none.
class PrinterBackend {
 public:
  virtual ~PrinterBackend() = default;
  enum class Availability { Printer, NoPrinter };
  virtual Availability availability() const = 0;
  // Prints on the printer (showing its dialog when asked).
  virtual PrintOutcome print(const PrintJob& job, PrintPrompt prompt, QWidget* parent) = 0;
  // Shows the page set-up dialog; true when the layout changed.
  virtual bool pageSetup(QWidget* parent) = 0;
};
// Installs the back end (owned from then on; null removes it).
void setPrinterBackend(PrinterBackend* backend);

// Test handler: answers every print instead of the printer or PDF.
using PrintHandler = std::function<PrintOutcome(const PrintJob& job, PrintPrompt prompt)>;
PrintHandler setPrintHandler(PrintHandler handler);

// Test double: records each print (its title, prompt and pages written into a
// PDF in memory) and answers with `answer`; counts page set-ups. Installed for
// its lifetime.
class RecordingPrinter {
 public:
  RecordingPrinter();
  ~RecordingPrinter();
  RecordingPrinter(const RecordingPrinter&) = delete;
  RecordingPrinter& operator=(const RecordingPrinter&) = delete;

  struct Print {
    QString title;
    PrintPrompt prompt;
    QByteArray pdf;
    int pages = 0;
  };
  QList<Print> prints;
  int pageSetups = 0;
  PrintStatus answer = PrintStatus::Printed;

 private:
  PrintHandler previous_;
};

// The number of pages of a PDF written by Qt.
int pdfPageCount(const QByteArray& pdf);

}  // namespace tavelo
