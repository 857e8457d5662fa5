#include "support/virtual_display.h"

#include <QDeadlineTimer>

#include <algorithm>

namespace tavelo::test {

VirtualDisplay::VirtualDisplay(const QString& xvfb) {
  if (xvfb.isEmpty()) return;
  // The server picks a free display number and writes it to its output;
  // without -noreset it would reset, losing windows and pointer, whenever its
  // last client disconnects.
  server_.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
  if (!server_.waitForStarted()) return;
  const QDeadlineTimer limite(30000);
  while (!out_.contains('\n') && server_.state() != QProcess::NotRunning && !limite.hasExpired()) {
    server_.waitForReadyRead(static_cast<int>(std::max<qint64>(1, limite.remainingTime())));
    out_ += server_.readAllStandardOutput();
  }
  if (out_.contains('\n')) display_ = ":" + QString::fromLatin1(out_.trimmed());
}

VirtualDisplay::~VirtualDisplay() {
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  if (!server_.waitForFinished(10000)) server_.kill();
}

}  // namespace tavelo::test
