// Without libFuzzer: a few thousand random and mutated lesson texts through the
// reader and the writer, from a fixed seed so that a failure repeats.
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "lesson_text_check.h"
#include "support/random_seed.h"

namespace tavelo::lesson {
namespace {

TEST(LessonTextRandom, ReaderAndWriterTakeAnyText) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20261212);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  QRandomGenerator rng(semente);
  const QStringList seeds = lessonTextSeeds();
  for (int round = 0; round < 4000; ++round) {
    QString text = seeds.at(int(rng.bounded(seeds.size())));
    const int edits = int(rng.bounded(1, 8));
    for (int e = 0; e < edits; ++e) text = mutateLessonText(text, rng);
    const QString problem = checkLessonText(text);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ntext: " << text.left(400).toStdString();
  }
}

}  // namespace
}  // namespace tavelo::lesson
