#pragma once
// The print seam's back end on Qt PrintSupport: the system's printers with the
// print and page set-up dialogs.
#include "common/util/print.h"

namespace tavelo {

class PrinterQt : public PrinterBackend {
 public:
  Availability availability() const override;
  PrintOutcome print(const PrintJob& job, PrintPrompt prompt, QWidget* parent) override;
  bool pageSetup(QWidget* parent) override;
};

// Makes the system's printers the program's printers (call once in main).
void usePrinter();

}  // namespace tavelo
