#include "support/require.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

namespace tavelo::test {

bool runningUnderCi() { return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

bool requireOrSkip(bool present, const QString& why, const std::source_location& where) {
  if (present) return true;
  const std::string message = why.toStdString();
  if (runningUnderCi()) {
    GTEST_MESSAGE_AT_(where.file_name(), int(where.line()), ("CI=true and " + message).c_str(),
                      ::testing::TestPartResult::kNonFatalFailure);
  } else {
    GTEST_MESSAGE_AT_(where.file_name(), int(where.line()), message.c_str(), ::testing::TestPartResult::kSkip);
  }
  return false;
}

bool requireOrSkip(const QStringList& programs, const std::source_location& where) {
  QStringList missing;
  for (const QString& p : programs) {
    if (QStandardPaths::findExecutable(p).isEmpty()) missing << p;
  }
  return requireOrSkip(missing.isEmpty(), QStringLiteral("not installed: ") + missing.join(QStringLiteral(", ")),
                       where);
}

}  // namespace tavelo::test
