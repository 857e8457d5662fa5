// Without libFuzzer: random and mutated 2119 texts through the reader and the
// save, from a fixed seed so that a failure repeats.
#include <gtest/gtest.h>

#include "tests/manager/save_check.h"
#include "tests/support/random_seed.h"

namespace tavelo::manager::test {
namespace {

TEST(SaveRandom, EveryTextIsStoredOrRejectedWhole) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20261215);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  QRandomGenerator rng(semente);
  const QStringList seeds = saveSeeds();
  for (int round = 0; round < 800; ++round) {
    QString text = seeds.at(int(rng.bounded(seeds.size())));
    const int edits = int(rng.bounded(0, 4));
    for (int e = 0; e < edits; ++e) text = mutateSave(text, rng);
    const QString problem = checkSave(text);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ntext: " << text.left(300).toStdString();
  }
}

}  // namespace
}  // namespace tavelo::manager::test
