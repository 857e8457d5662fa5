#pragma once
// A virtual X display for the end-to-end tests: an X server of 1280x1024 at 24
// bits on a free display number, ended with the object.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

#include <algorithm>

namespace tavelo::test {

class VirtualDisplay {
 public:
  explicit VirtualDisplay(const QString& xvfb) {
    // The server picks a free display number and writes it to its output.
    server_.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    if (!server_.waitForStarted()) return;
    const QDeadlineTimer limite(30000);
    while (!out_.contains('\n') && server_.state() != QProcess::NotRunning && !limite.hasExpired()) {
      server_.waitForReadyRead(static_cast<int>(std::max<qint64>(1, limite.remainingTime())));
      out_ += server_.readAllStandardOutput();
    }
    if (out_.contains('\n')) display_ = ":" + QString::fromLatin1(out_.trimmed());
  }
  ~VirtualDisplay() {
    server_.terminate();
    if (!server_.waitForFinished(10000)) server_.kill();
  }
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
