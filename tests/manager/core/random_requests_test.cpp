// Without libFuzzer: random and mutated request texts with every list,
// history and choice code, from a fixed seed so that a failure repeats.
#include <gtest/gtest.h>

#include "tests/manager/requests_check.h"
#include "tests/support/random_seed.h"

namespace tavelo::manager::test {
namespace {

TEST(RequestsRandom, EveryRequestHasADefinedReply) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20261214);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  QRandomGenerator rng(semente);
  const QStringList seeds = requestSeeds();
  for (int round = 0; round < 1500; ++round) {
    QString text = seeds.at(int(rng.bounded(seeds.size())));
    const int edits = int(rng.bounded(1, 6));
    for (int e = 0; e < edits; ++e) text = mutateRequest(text, rng);
    const QString problem = checkRequest(text);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ntext: " << text.left(300).toStdString();
  }
}

// The longest text a message carries, as a history: rows without TAB, then
// rows with one.
TEST(RequestsRandom, AFullSizeHistory) {
  QString history;
  while (history.size() < 204799 - 40)
    history += QStringLiteral("linha sem campos\r\n1\t2\t3\tx\t100\t\t1,A;;;0:\r\n");
  history.truncate(204799);
  const QString problem = checkRequest(history);
  EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
}

}  // namespace
}  // namespace tavelo::manager::test
