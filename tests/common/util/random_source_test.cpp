/*
 * Checks RandomSource. With a FixedSeed in place, each Randomize restarts the same sequence. Rnd
 * stays in [0, 1), and Entre(a, b) gives whole numbers from a through b, both ends included.
 */
#include "common/util/random_source.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tavelo {
namespace {

TEST(RandomSource, FixedSeedRepeatsAfterEveryReseed) {
  RandomSource r;
  FixedSeed semente(r, 7);
  r.Randomize();
  std::vector<double> primeira{r.Rnd(), r.Rnd(), r.Rnd()};
  r.Randomize();
  std::vector<double> segunda{r.Rnd(), r.Rnd(), r.Rnd()};
  EXPECT_EQ(primeira, segunda);
}

TEST(RandomSource, DrawsStayWithinTheirBoundsAndReachBoth) {
  RandomSource r;
  FixedSeed semente(r, 11);
  std::set<int> vistos;
  for (int i = 0; i < 2000; ++i) {
    const double v = r.Rnd();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    const int n = r.Entre(3, 7);
    ASSERT_GE(n, 3);
    ASSERT_LE(n, 7);
    vistos.insert(n);
  }
  // Two thousand draws over five values reach every one of them; equal bounds give that bound.
  EXPECT_EQ(vistos, (std::set<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(r.Entre(4, 4), 4);
}

}  // namespace
}  // namespace tavelo
