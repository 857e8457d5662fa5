#pragma once
// A virtual X display for the end-to-end tests: an X server of 1280x1024 at 24
// bits on a free display number, ended with the object.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace tavelo::test {

class VirtualDisplay {
 public:
  explicit VirtualDisplay(const QString& xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":<n>", or empty when the server did not start.
  QString display() const { return display_; }

 private:
  QProcess server_;
  QByteArray out_;
  QString display_;
};

}  // namespace tavelo::test
