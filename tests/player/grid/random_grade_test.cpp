// Without libFuzzer: a few thousand random and mutated grid lesson texts through
// the marker engine and the grid, from a fixed seed so that a failure repeats.
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "grade_check.h"

namespace tavelo::player::grade::test {
namespace {

TEST(GradeRandomTexts, EngineAndGridTakeAnyText) {
  QRandomGenerator rng(20240506);
  const QStringList seeds = gradeSeeds();
  for (int round = 0; round < 2000; ++round) {
    QString text = seeds.at(int(rng.bounded(seeds.size())));
    const int edits = int(rng.bounded(1, 10));
    for (int e = 0; e < edits; ++e) text = mutateGrade(text, rng);
    const QString problem = checkGradeText(text);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ntext: " << text.left(400).toStdString();
  }
}

}  // namespace
}  // namespace tavelo::player::grade::test
