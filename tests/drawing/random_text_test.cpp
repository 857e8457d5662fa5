// Without libFuzzer: a few thousand random and mutated drawing texts through
// the reader and the writer, from a fixed seed so that a failure repeats.
#include <gtest/gtest.h>

#include "support/random_seed.h"
#include "texto_desenho_check.h"

namespace tavelo::drawing {
namespace {

TEST(DrawingTextRandom, ReaderAndWriterTakeAnyText) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20261213);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  QRandomGenerator rng(semente);
  const QStringList seeds = drawingTextSeeds();
  for (int round = 0; round < 3000; ++round) {
    QString text = seeds.at(int(rng.bounded(seeds.size())));
    const int edits = int(rng.bounded(1, 10));
    for (int e = 0; e < edits; ++e) text = mutateDrawingText(text, rng);
    QString problem = checkDrawingText(text);
    if (problem.isEmpty()) problem = checkOptionsAndGamesReply(text);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ntext: " << text.left(400).toStdString();
  }
}

}  // namespace
}  // namespace tavelo::drawing
