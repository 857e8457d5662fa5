#include "common/ui/printer_qt.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "common/util/handler_gate.h"

namespace tavelo {

PrinterBackend::Availability PrinterQt::availability() const {
  return QPrinterInfo::availablePrinterNames().isEmpty() ? Availability::NoPrinter : Availability::Printer;
}

PrintOutcome PrinterQt::print(const PrintJob& job, PrintPrompt prompt, QWidget* parent) {
  // print() answers once the pages are written: its dialog is modal, a nested
  // wait. Any message of another program can arrive while it is open; the
  // hold keeps it in the program's gate until the print is over. Taken first,
  // it ends last, after the printer and the dialog have gone.
  HandlerGate::Hold aberto;
  if (prompt == PrintPrompt::WithDialog) aberto = HandlerGate::program().hold();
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
  // A modal dialog, a nested wait: any message of another program that
  // arrives while it is open waits in the program's gate until it and its
  // printer have gone (the hold is taken first and ends last).
  const HandlerGate::Hold aberto = HandlerGate::program().hold();
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(pageLayout());
  QPageSetupDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  setPageLayout(printer.pageLayout());
  return true;
}

void usePrinter() { setPrinterBackend(new PrinterQt); }

}  // namespace tavelo
