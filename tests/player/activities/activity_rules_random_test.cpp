// Without libFuzzer: random and mutated lesson texts of every kind, with random
// moves, through the lesson reader and every activity's rules, from a fixed
// seed so that a failure repeats.
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "common/lesson/lesson_text_check.h"
#include "player/activities/activity_rules_check.h"

namespace tavelo::player {
namespace {

TEST(ActivityRulesRandom, AnyLessonAndMovesKeepTheRulesSound) {
  QRandomGenerator rng(20261216);
  const QStringList seeds = activityLessonSeeds() + lesson::lessonTextSeeds();
  for (const QString& seed : seeds) {
    const QString problem = checkActivityRules(seed, QByteArray());
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
  }
  for (int round = 0; round < 1500; ++round) {
    QString text = seeds.at(int(rng.bounded(seeds.size())));
    const int edits = int(rng.bounded(0, 6));
    for (int e = 0; e < edits; ++e) text = lesson::mutateLessonText(text, rng);
    QByteArray moves(int(rng.bounded(0, 80)), '\0');
    for (char& b : moves) b = char(rng.bounded(256));
    const QString problem = checkActivityRules(text, moves);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ntext: " << text.left(400).toStdString();
  }
}

}  // namespace
}  // namespace tavelo::player
