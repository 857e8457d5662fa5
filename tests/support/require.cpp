/*
 * Decides how a test reacts when something it needs is absent: a skip normally, or a non-fatal
 * failure under CI=true. Either is reported at the caller's file and line.
 */
#include "support/require.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

namespace tavelo::test {

bool runningUnderCi() {
  // Only the value "true", in any letter case, counts; CI unset or set to another value does not.
  return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool requireOrSkip(bool present, const QString& why, const char* file, int line) {
  if (present) return true;
  const std::string message = why.toStdString();
  if (runningUnderCi()) {
    GTEST_MESSAGE_AT_(file, line, ("CI=true and " + message).c_str(),
                      ::testing::TestPartResult::kNonFatalFailure);
  } else {
    GTEST_MESSAGE_AT_(file, line, message.c_str(), ::testing::TestPartResult::kSkip);
  }
  return false;
}

bool requireOrSkip(const QStringList& programs, const char* file, int line) {
  QStringList missing;
  for (const QString& p : programs) {
    if (QStandardPaths::findExecutable(p).isEmpty()) missing << p;
  }
  // The reason lists every missing program, e.g. "not installed: Xvfb, xdotool".
  return requireOrSkip(missing.isEmpty(),
                       QStringLiteral("not installed: ") + missing.join(QStringLiteral(", ")), file, line);
}

}  // namespace tavelo::test
