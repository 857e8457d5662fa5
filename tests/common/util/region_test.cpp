#include "common/util/region.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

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

// A region read once answers for a grid of points as contem does for each
// point of it: random polygons (crossing, flat, thin, beyond the grid) over
// the grid of a picture's pixels and over random grids.
TEST(PointInRegion, AGridHasAPointInsideExactlyWhenOneOfItsPointsIs) {
  QRandomGenerator rng(20261216);
  const auto numero = [&](double de, double ate) {
    const double v = de + (ate - de) * rng.generateDouble();
    // Lessons write whole numbers, and now and then a decimal or two.
    switch (rng.bounded(3)) {
      case 0: return std::round(v);
      case 1: return std::round(v * 10) / 10;
      default: return std::round(v * 1000) / 1000;
    }
  };
  // The pixels of a picture of w x h pixels in percent, y from the bottom.
  const auto pixels = [](int w, int h, QList<float>& xs, QList<float>& ys) {
    xs.clear();
    ys.clear();
    for (int i = 0; i < w; ++i) xs << 100.0f * (float(i) / float(w));
    for (int j = h - 1; j >= 0; --j) ys << 100.0f - 100.0f * (float(j) / float(h));
  };
  int comPonto = 0, semPonto = 0;
  for (int rodada = 0; rodada < 1500; ++rodada) {
    QStringList pontos;
    const int n = 3 + int(rng.bounded(6));
    const double x0 = numero(-20, 110), y0 = numero(-20, 110);
    const double alcance = rng.bounded(4) == 0 ? 1.5 : 60;
    for (int k = 0; k < n; ++k) {
      double x = x0 + numero(0, alcance), y = y0 + numero(0, alcance);
      if (k > 0 && rng.bounded(4) == 0) y = y0 + (rng.bounded(2) ? 0.0001 : 0);  // almost along a row
      pontos << QStringLiteral("%1/%2").arg(x).arg(y);
    }
    const QString texto = pontos.join(QLatin1Char('&'));
    const RegiaoLida regiao(texto);
    QList<float> xs, ys;
    if (rodada % 2 == 0) {
      // Now and then the balance's background, 567 x 367 pixels; else a small picture.
      pixels(rodada % 100 == 0 ? 567 : 120, rodada % 100 == 0 ? 367 : 80, xs, ys);
    } else {
      for (int i = 0; i < 40; ++i) xs << float(numero(-10, 110));
      for (int i = 0; i < 40; ++i) ys << float(numero(-10, 110));
      std::sort(xs.begin(), xs.end());
      std::sort(ys.begin(), ys.end());
    }
    bool algum = false;
    for (float y : ys)
      for (float x : xs) algum = algum || regiao.contem(x, y);
    (algum ? comPonto : semPonto) += 1;
    ASSERT_EQ(regiao.contemNaGrade(xs, ys), algum) << texto.toStdString();
  }
  // Both answers were asked for often.
  EXPECT_GT(comPonto, 300);
  EXPECT_GT(semPonto, 300);
  // An edge almost along a row: rounding puts the row's points inside along a
  // stretch that starts at no vertex and no crossing.
  QList<float> xs;
  for (int i = 0; i <= 600; ++i) xs << float(i) / 6;
  for (const char* texto : {"10/50&90/50.00001&50/50.00002", "0/50&100/50.0001&100/60&0/60"}) {
    const RegiaoLida regiao{QString::fromUtf8(texto)};
    ASSERT_TRUE(std::any_of(xs.begin(), xs.end(), [&](float x) { return regiao.contem(x, 50); })) << texto;
    EXPECT_TRUE(regiao.contemNaGrade(xs, {50})) << texto;
  }
}

}  // namespace
}  // namespace tavelo
