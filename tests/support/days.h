#pragma once
// Dates in tests of code that reads the clock itself: the day before the code
// ran and the day after it are the only days it can have read. They are one
// day, unless midnight passed meanwhile; then either is right.
#include <QDate>
#include <QStringList>

#include <functional>

namespace tavelo::test {

struct DaysAround {
  QDate before, after;

  bool holds(const QDate& day) const { return day == before || day == after; }
  // The days as the code writes them: one text, or two across midnight.
  QStringList texts(const std::function<QString(const QDate&)>& format) const {
    QStringList out{format(before)};
    if (after != before) out << format(after);
    return out;
  }
};

// Runs the code between two readings of today's date.
inline DaysAround daysAround(const std::function<void()>& code) {
  DaysAround days;
  days.before = QDate::currentDate();
  code();
  days.after = QDate::currentDate();
  return days;
}

}  // namespace tavelo::test
