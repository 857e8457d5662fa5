#pragma once
// The preview's page viewer `WWW`: shows a printed page written to a file and
// prints it, with or without the print dialog, or opens the page set-up.
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace tavelo::vudero {

class PageViewer : public QWidget {
  Q_OBJECT

 public:
  explicit PageViewer(QWidget* parent = nullptr);

  // Shows the page of that file (a native path).
  void openPage(const QString& file);
  QString page() const { return file_; }
  // Prints the page shown: with the print dialog, or straight to the printer.
  void print(bool comDialogo);
  // The page set-up dialog.
  void pageSetup();
  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
  QString file_;
};

}  // namespace tavelo::vudero
