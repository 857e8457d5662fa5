// Without libFuzzer: a few thousand mutated figure lists, from a fixed seed so
// that a failure repeats.
#include <gtest/gtest.h>

#include "tests/setup/figure_list_check.h"
#include "tests/support/random_seed.h"

namespace tavelo::setup {
namespace {

TEST(FigureListRandom, NoLineLeavesItsFolder) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20261231);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  QRandomGenerator rng(semente);
  const QStringList seeds = figureListSeeds();
  for (int round = 0; round < 5000; ++round) {
    QStringList lines;
    for (int n = int(rng.bounded(1, 4)); n > 0; --n) {
      QString line = seeds.at(int(rng.bounded(seeds.size())));
      for (int e = int(rng.bounded(1, 6)); e > 0; --e) line = mutateFigureLine(line, rng);
      lines << line;
    }
    const QString text = lines.join(QStringLiteral("\r\n"));
    const QString problem = checkFigureList(text);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\nlist: " << text.toStdString();
  }
}

}  // namespace
}  // namespace tavelo::setup
