// Without libFuzzer: random and mutated lesson texts of every kind, with random
// moves, through the lesson reader and every activity's rules, from a fixed
// seed so that a failure repeats.
#include <gtest/gtest.h>

#include "common/lesson/lesson_text_check.h"
#include "player/activities/activity_rules_check.h"

namespace tavelo::player {
namespace {

TEST(ActivityRulesRandom, AnyLessonAndMovesKeepTheRulesSound) {
  const QString problem = lesson::firstProblemOfEditedLessons(
      20261216, activityLessonSeeds() + lesson::lessonTextSeeds(), checkActivityRules);
  ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
}

}  // namespace
}  // namespace tavelo::player
