#pragma once
// Waiting in tests: spins the event loop until a condition holds or the time is up.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

#include "common/util/handler_gate.h"

namespace tavelo::test {

inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return true;
}

// What the program's gate holds has run: a check that nothing happened is then final.
inline bool waitGateIdle(int timeoutMs = 20000) {
  QCoreApplication::processEvents();
  return waitFor([] { return !HandlerGate::program().busy(); }, timeoutMs);
}

}  // namespace tavelo::test
