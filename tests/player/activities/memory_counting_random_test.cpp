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
  QRandomGenerator rng(20261218);
  const QStringList seeds = memoryCountingLessonSeeds() + lesson::lessonTextSeeds();
  for (const QString& seed : seeds) {
    const QString problem = checkMemoryCountingRules(seed, QByteArray());
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
  }
  for (int round = 0; round < 1500; ++round) {
    QString text = seeds.at(int(rng.bounded(seeds.size())));
    const int edits = int(rng.bounded(0, 6));
    for (int e = 0; e < edits; ++e) text = lesson::mutateLessonText(text, rng);
    QByteArray moves(int(rng.bounded(0, 80)), '\0');
    for (char& b : moves) b = char(rng.bounded(256));
    const QString problem = checkMemoryCountingRules(text, moves);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ntext: " << text.left(400).toStdString();
  }
}

}  // namespace
}  // namespace tavelo::player
