// Without libFuzzer: random sequences of what the pupil does at the player and
// the teacher chooses in the lesson runner, through the script manager's
// dispatcher on the demo's databases, from a fixed seed so that a failure
// repeats: every answer the player reported is logged once, under the
// script, pupil and class it was given in. TAVELO_RANDOM_SECONDS makes it
// run that long with ever new seeds (for a long run by hand).
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "tests/manager/answers_check.h"

namespace tavelo::manager::test {
namespace {

TEST(PupilAnswersRandom, EveryAnswerThePlayerReportedIsLoggedOnceUnderItsOwnScriptPupilAndClass) {
  const int seconds = qEnvironmentVariableIntValue("TAVELO_RANDOM_SECONDS");
  quint32 seed = 20270114;
  QElapsedTimer clock;
  clock.start();
  int sequences = 0;
  do {
    QRandomGenerator rng(seed);
    for (int round = 0; round < 40; ++round, ++sequences) {
      QByteArray bytes(int(rng.bounded(20, 300)), Qt::Uninitialized);
      for (char& c : bytes) c = char(rng.bounded(256));
      QStringList diary;
      const QString problem = checkPupilAnswers(bytes, &diary);
      ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\nseed " << seed << " round " << round
                                     << "\n"
                                     << diary.join('\n').toStdString();
    }
    ++seed;
  } while (clock.elapsed() < qint64(seconds) * 1000);
  RecordProperty("sequences", sequences);
}

}  // namespace
}  // namespace tavelo::manager::test
