#pragma once
// The wall clock of every program: dates written into the register, the
// answer logs and the marks files, "today" of the report and the drawing
// names all read it here, so that a test can fix the time and check what was
// written. Intervals are measured with QElapsedTimer, not with this.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <chrono>
#include <functional>

namespace tavelo {

class Clock {
 public:
  // The local date and time: the wall clock's, or the one a test installed.
  static QDateTime now();
  static QDate today() { return now().date(); }
  static QTime time() { return now().time(); }

  using Source = std::function<QDateTime()>;
  // Installs the source every read takes from (empty: the wall clock) and
  // returns the one it replaces. Tests use FixedClock.
  static Source install(Source source);
};

// A test's clock for its lifetime: every read gives the time set, and then
// moves it on by the step (0: the time stands still).
class FixedClock {
 public:
  explicit FixedClock(const QDateTime& at, std::chrono::milliseconds step = std::chrono::milliseconds(0));
  ~FixedClock();
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  // The next read gives this time.
  void set(const QDateTime& at) { at_ = at; }
  void advance(std::chrono::milliseconds by) { at_ = at_.addMSecs(by.count()); }

 private:
  QDateTime at_;
  std::chrono::milliseconds step_;
  Clock::Source before_;
};

}  // namespace tavelo
