// Without libFuzzer: typed answers against random models, and random and
// mutated lesson texts of the memory, counting and composition kinds with
// random moves through their rules, from a fixed seed so that a failure repeats.
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "common/lesson/lesson_text_check.h"
#include "player/activities/memory_counting_rules_check.h"

namespace tavelo::player {
namespace {

QString randomText(QRandomGenerator& rng, int max) {
  static const QString letras = QStringLiteral("ab*AB* çÇáÁ.;ß");
  QString t;
  const int n = int(rng.bounded(max + 1));
  for (int k = 0; k < n; ++k) t += letras.at(int(rng.bounded(letras.size())));
  return t;
}

TEST(MemoryCountingRandom, TypedAnswersAgainstAnyModel) {
  QRandomGenerator rng(20261217);
  for (int round = 0; round < 20000; ++round) {
    const QString problem = checkTypedAnswer(randomText(rng, 8), randomText(rng, 10));
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
  }
}

TEST(MemoryCountingRandom, AnyLessonAndMovesKeepTheRulesSound) {
  const QString problem = lesson::firstProblemOfEditedLessons(
      20261218, memoryCountingLessonSeeds() + lesson::lessonTextSeeds(), checkMemoryCountingRules);
  ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
}

}  // namespace
}  // namespace tavelo::player
