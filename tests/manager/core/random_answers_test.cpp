// Without libFuzzer: random sequences of what the pupil does at the player and
// the teacher chooses in the lesson runner, through the script manager's
// dispatcher on the demo's databases, from a fixed seed so that a failure
// repeats: every answer the player reported is logged once, under the
// script, pupil and class it was given in. TAVELO_RANDOM_SECONDS makes it
// run that long with ever new inputs (for a long run by hand).
#include <gtest/gtest.h>

#include "support/sequence_hub.h"
#include "tests/manager/answers_check.h"

namespace tavelo::manager::test {
namespace {

TEST(PupilAnswersRandom, EveryAnswerThePlayerReportedIsLoggedOnceUnderItsOwnScriptPupilAndClass) {
  const QString problem = tavelo::test::corridaAleatoria(
      [](const QByteArray& bytes) {
        QStringList diary;
        const QString p = checkPupilAnswers(bytes, &diary);
        return p.isEmpty() ? p : p + QLatin1Char('\n') + diary.join(QLatin1Char('\n'));
      },
      40, 20270114, 300);
  EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
}

}  // namespace
}  // namespace tavelo::manager::test
