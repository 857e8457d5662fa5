// Without libFuzzer: a few thousand random and mutated block texts through the
// block parser, from a fixed seed so that a failure repeats.
#include <gtest/gtest.h>

#include "tests/blocks/block_check.h"
#include "tests/support/random_seed.h"

namespace tavelo::blocks {
namespace {

TEST(BlocoAleatorio, TheParserTakesAnyText) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20261213);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  QRandomGenerator rng(semente);
  const QStringList seeds = test::blockSeeds();
  for (int round = 0; round < 3000; ++round) {
    QString text = seeds.at(int(rng.bounded(int(seeds.size()))));
    for (int e = int(rng.bounded(1, 10)); e > 0; --e) text = test::mutateBlockText(text, rng);
    const QString problem = test::checkBlockText(text);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ntext: " << text.left(400).toStdString();
  }
}

}  // namespace
}  // namespace tavelo::blocks
