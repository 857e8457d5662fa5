#pragma once
// The browser control of the printing programs (the player's preview "w", the
// reports' and the book viewer's "WWW", the story board's pages): shows an HTML
// page file written by the suite, prints it and opens the page set-up through
// the print seam (common/util/print.h). Pages are read in Windows-1252 and their
// pictures found through nativePath (page_text.h); links to other local pages
// open in the viewer, links to the web in the desktop's browser.
#include <QTextBrowser>

#include "common/util/print.h"

namespace tavelo {

class PageViewer : public QTextBrowser {
  Q_OBJECT
 public:
  explicit PageViewer(QWidget* parent = nullptr);

  // Shows the page file (a suite path); the empty name clears the view.
  void Navigate(const QString& arquivo);
  // The page shown: the file name as navigated to, empty when none.
  QString LocationName() const { return location_; }

  // The control's commands: 6 prints the page (option 0 with the print dialog,
  // 2 without asking), 8 opens the page set-up. The print's outcome; for the page
  // set-up Printed when the layout changed, Cancelled otherwise; an unknown
  // command, or a print with no page shown, gives Failed.
  PrintOutcome ExecWB(int comando, int opcao);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QString location_;
};

}  // namespace tavelo
