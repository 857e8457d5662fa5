#include "common/ui/printer_qt.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tavelo {

PrinterBackend::Availability PrinterQt::availability() const {
  return QPrinterInfo::availablePrinterNames().isEmpty() ? Availability::NoPrinter : Availability::Printer;
}

PrintOutcome PrinterQt::print(const PrintJob& job, PrintPrompt prompt, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(job.title);
  printer.setPageLayout(pageLayout());
  if (prompt == PrintPrompt::WithDialog) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialog.exec() != QDialog::Accepted) return {PrintStatus::Cancelled, QString()};
  }
  if (!job.render || !job.render(printer)) return {PrintStatus::Failed, QString()};
  // The dialog may have sent the pages to a file instead of a printer.
  const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
  return {PrintStatus::Printed, file};
}

bool PrinterQt::pageSetup(QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(pageLayout());
  QPageSetupDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  setPageLayout(printer.pageLayout());
  return true;
}

void usePrinter() { setPrinterBackend(new PrinterQt); }

}  // namespace tavelo
