#include "common/util/clock.h"

namespace tavelo {

namespace {

// Read on the programs' main threads only (none reads the time elsewhere).
Clock::Source& fonte() {
  static Clock::Source f;
  return f;
}

}  // namespace

QDateTime Clock::now() { return fonte() ? fonte()() : QDateTime::currentDateTime(); }

Clock::Source Clock::install(Source source) {
  Source antes = std::move(fonte());
  fonte() = std::move(source);
  return antes;
}

FixedClock::FixedClock(const QDateTime& at, std::chrono::milliseconds step) : at_(at), step_(step) {
  before_ = Clock::install([this] {
    const QDateTime agora = at_;
    at_ = at_.addMSecs(step_.count());
    return agora;
  });
}

FixedClock::~FixedClock() { Clock::install(std::move(before_)); }

}  // namespace tavelo
