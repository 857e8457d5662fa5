// Without libFuzzer: random sequences of messages through the manager's
// dispatcher on the demo's databases, from a fixed seed so that a failure
// repeats. TAVELO_RANDOM_SECONDS makes it run that long with ever new seeds
// (for a long run by hand).
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "tests/manager/dispatch_check.h"

namespace tavelo::manager::test {
namespace {

QByteArray randomBytes(QRandomGenerator& rng) {
  QByteArray b(int(rng.bounded(20, 200)), Qt::Uninitialized);
  for (char& c : b) c = char(rng.bounded(256));
  return b;
}

TEST(DispatchRandom, NothingIsDoubledLostOrMisfiled) {
  const int seconds = qEnvironmentVariableIntValue("TAVELO_RANDOM_SECONDS");
  quint32 seed = 20261216;
  QElapsedTimer clock;
  clock.start();
  int sequences = 0;
  do {
    QRandomGenerator rng(seed);
    for (int round = 0; round < 25; ++round, ++sequences) {
      const QByteArray bytes = randomBytes(rng);
      const QString problem = checkDispatch(bytes);
      ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\nseed " << seed << " round " << round
                                     << " bytes " << bytes.toHex().toStdString();
    }
    ++seed;
  } while (clock.elapsed() < qint64(seconds) * 1000);
  RecordProperty("sequences", sequences);
}

}  // namespace
}  // namespace tavelo::manager::test
