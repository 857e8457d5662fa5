// The clock seam: a test's clock gives its time to every reader, steps where
// asked, and the wall clock is back when it goes; the marks' clock text reads it.
#include <gtest/gtest.h>

#include "common/util/clock.h"
#include "common/util/clock_text.h"

namespace tavelo {
namespace {

using namespace std::chrono_literals;

const QDateTime kManha(QDate(2026, 3, 5), QTime(8, 9, 10, 120));

TEST(Clock, AFixedClockGivesItsTimeToEveryReadUntilItGoes) {
  {
    FixedClock relogio(kManha);
    EXPECT_EQ(Clock::now(), kManha);
    EXPECT_EQ(Clock::now(), kManha) << "a fixed time stands still";
    EXPECT_EQ(Clock::today(), QDate(2026, 3, 5));
    EXPECT_EQ(Clock::time(), QTime(8, 9, 10, 120));
    EXPECT_EQ(clockText(), "08:09:10.120");
    EXPECT_EQ(marksLine(Clock::time(), 7), "08:09:10.120       7\r\n");
    relogio.set(QDateTime(QDate(2026, 3, 6), QTime(0, 0)));
    EXPECT_EQ(Clock::today(), QDate(2026, 3, 6));
  }
  EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5) << "the wall clock is back";
}

TEST(Clock, ASteppedClockMovesOnAtEveryReadAndNestedClocksGiveWayInOrder) {
  FixedClock fora(kManha, 250ms);
  EXPECT_EQ(Clock::now(), kManha);
  EXPECT_EQ(Clock::now(), kManha.addMSecs(250));
  {
    // Just before midnight: one read on each side of it.
    FixedClock dentro(QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 999)), 1ms);
    EXPECT_EQ(Clock::today(), QDate(2026, 3, 5));
    EXPECT_EQ(Clock::today(), QDate(2026, 3, 6));
    dentro.advance(1h);
    EXPECT_EQ(Clock::time(), QTime(1, 0, 0, 1));
  }
  EXPECT_EQ(Clock::now(), kManha.addMSecs(500)) << "the outer clock again, where it was";
}

}  // namespace
}  // namespace tavelo
