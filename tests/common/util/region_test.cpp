#include "common/util/region.h"

#include <gtest/gtest.h>

namespace tavelo {
namespace {

struct PointCase {
  float x;
  float y;
  bool dentro;
};

struct RegionCase {
  const char* regiao;
  std::vector<PointCase> pontos;
};

class PointInRegion : public ::testing::TestWithParam<RegionCase> {};

TEST_P(PointInRegion, Answers) {
  for (const PointCase& p : GetParam().pontos) {
    EXPECT_EQ(pointInRegion(GetParam().regiao, p.x, p.y), p.dentro)
        << GetParam().regiao << " at (" << p.x << ", " << p.y << ")";
  }
}

const std::vector<PointCase> kSquare = {{30, 30, true},  {10, 30, true}, {30, 10, true},  {50, 30, false},
                                        {30, 50, false}, {10, 10, true}, {50, 50, false}, {10, 50, false},
                                        {50, 10, false}, {5, 30, false}};
const std::vector<PointCase> kTriangle = {{50, 50, true}, {50, 10, true}, {30, 50, false}, {70, 50, false}};
const std::vector<PointCase> kNothing = {{10, 10, false}, {30, 30, false}, {50, 50, false}};
// An L: the square 0..40 without its top-right quarter 20..40 x 20..40.
const std::vector<PointCase> kL = {{10, 10, true},  {30, 10, true},  {10, 30, true},
                                   {30, 30, false}, {45, 10, false}, {25, 25, false}};
// A comb with three teeth going up from a base 0..50 x 0..10.
const std::vector<PointCase> kComb = {{5, 5, true},    {5, 20, true},  {15, 20, false}, {25, 20, true},
                                      {35, 20, false}, {45, 20, true}, {45, 35, false}, {15, 5, true}};

INSTANTIATE_TEST_SUITE_P(
    Table, PointInRegion,
    ::testing::Values(
        RegionCase{"10/10&50/10&50/50&10/50", kSquare}, RegionCase{"10/50&50/50&50/10&10/10", kSquare},
        RegionCase{"10/10&50/10&50/50&10/50&10/10", kSquare}, RegionCase{"10/10&50/10&50/50&10/50&", kSquare},
        RegionCase{" 10 / 10 & 50/10&50/50&10/50", kSquare}, RegionCase{"10/10&90/10&50/90", kTriangle},
        RegionCase{"10/50", kNothing}, RegionCase{"10/50&", kNothing}, RegionCase{"", kNothing},
        RegionCase{"10/10&50/50", {{30, 30, false}, {10, 10, false}, {20, 25, false}}},
        RegionCase{"0/0&40/0&40/20&20/20&20/40&0/40", kL},
        RegionCase{"0/0&50/0&50/30&40/30&40/10&30/10&30/30&20/30&20/10&10/10&10/30&0/30", kComb}));

TEST(PointInRegion, DecimalCommaAndPointAgree) {
  for (const auto& p :
       std::vector<std::pair<float, float>>{{13, 21}, {79, 69}, {50, 40}, {12, 60}, {70, 30}}) {
    EXPECT_EQ(pointInRegion("12,5/20&80/20&80/70", p.first, p.second),
              pointInRegion("12.5/20&80/20&80/70", p.first, p.second));
  }
  EXPECT_TRUE(pointInRegion("12,5/20&80/20&80/70", 70, 30));
}

}  // namespace
}  // namespace tavelo
