/*
 * Checks the conversions between screen units and lesson percentages, the point-in-region test on
 * "x/y&x/y" contour texts, pointer placement on a control, and the cut of a piece region at its
 * first '@'. Percent X grows rightwards from 0 at the left edge. Percent Y is 100 at the top and 0
 * at the bottom, so the Y conversions mirror the screen axis. Region cases run through a
 * parameterised suite, so each shape, point and expected answer is reported on its own. A star is
 * also checked against an independent even-odd reference over a grid of points.
 */
#include "player/core/services/coordinates.h"
#include "player/activities/shared/window_services.h"

#include <QCursor>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavelo::player {
namespace {

// One conversion case: the function under test, its input, the full screen measure the input is
// taken against, and the expected result.
struct Conversao {
  const char* nome;
  float (*f)(float, float);
  float entrada;
  float medida;
  float esperado;
};

TEST(LessonCoordinates, ConvertBetweenScreenUnitsAndPercent) {
  // Worked values: Perc_X(750, 3000) is 750 / 3000 * 100 = 25. Perc_Y(500, 2000) is 100 - 25 = 75
  // because Y counts from the bottom. The *2 forms go back, so Perc_Y2(75, 2000) = 2000 - 1500 =
  // 500. Inputs outside the measure are not clamped and give 150 and -300.
  const Conversao casos[] = {
      {"Perc_X left edge", Perc_X, 0, 3000, 0},       {"Perc_X right edge", Perc_X, 3000, 3000, 100},
      {"Perc_X middle", Perc_X, 750, 3000, 25},       {"Perc_X outside", Perc_X, 4500, 3000, 150},
      {"Perc_Y top edge", Perc_Y, 0, 2000, 100},      {"Perc_Y bottom edge", Perc_Y, 2000, 2000, 0},
      {"Perc_Y quarter down", Perc_Y, 500, 2000, 75}, {"Perc_X2 left", Perc_X2, 0, 3000, 0},
      {"Perc_X2 right", Perc_X2, 100, 3000, 3000},    {"Perc_X2 negative", Perc_X2, -10, 3000, -300},
      {"Perc_Y2 bottom", Perc_Y2, 0, 2000, 2000},     {"Perc_Y2 top", Perc_Y2, 100, 2000, 0},
      {"Perc_Y2 quarter", Perc_Y2, 75, 2000, 500},
  };
  for (const Conversao& c : casos) {
    EXPECT_FLOAT_EQ(c.f(c.entrada, c.medida), c.esperado) << c.nome;
  }
}

TEST(LessonCoordinates, InversesRoundTripAndWidgetsMeasureInTwips) {
  // The odd measures 4410 and 3015 make the screen values non-round, so the round trip is compared
  // with a tolerance rather than exactly.
  for (float p : {0.0f, 12.5f, 33.3f, 50.0f, 99.0f}) {
    EXPECT_NEAR(Perc_X(Perc_X2(p, 4410), 4410), p, 1e-3) << p;
    EXPECT_NEAR(Perc_Y(Perc_Y2(p, 3015), 3015), p, 1e-3) << p;
  }
  QWidget fundo;
  fundo.resize(200, 100);  // 3000 x 1500 twips
  // With the widget overloads the measure is the widget's size in twips. 1500 of 3000 across is
  // 50, and 1500 of 1500 down is the bottom line, so Y is 0. 10 percent up from the bottom is 1500
  // - 150 = 1350.
  EXPECT_FLOAT_EQ(Perc_X(1500, &fundo), 50);
  EXPECT_FLOAT_EQ(Perc_Y(1500, &fundo), 0);
  EXPECT_FLOAT_EQ(Perc_X2(10, &fundo), 300);
  EXPECT_FLOAT_EQ(Perc_Y2(10, &fundo), 1350);
}

// One region case: the contour text, a point in percent, and whether the point counts as inside.
struct PontoRegiao {
  const char* regiao;
  float x;
  float y;
  bool dentro;
};

class PointInRegion : public ::testing::TestWithParam<PontoRegiao> {};

TEST_P(PointInRegion, Answers) {
  const PontoRegiao& c = GetParam();
  EXPECT_EQ(Dentro_Poligono(QString::fromUtf8(c.regiao), c.x, c.y), c.dentro)
      << c.regiao << " (" << c.x << ", " << c.y << ")";
}

// The same 10..50 square written forwards, reversed, closed by repeating its first point, and with
// a trailing '&'; every writing must give the same answers.
constexpr const char* kQuadrado = "10/10&50/10&50/50&10/50";
constexpr const char* kQuadradoInvertido = "10/50&50/50&50/10&10/10";
constexpr const char* kQuadradoFechado = "10/10&50/10&50/50&10/50&10/10";
constexpr const char* kQuadradoComE = "10/10&50/10&50/50&10/50&";
constexpr const char* kTriangulo = "10/10&90/10&50/90";
// An L: the lower bar 0..60 x 0..20 and the upright 0..20 x 0..60.
constexpr const char* kL = "0/0&60/0&60/20&20/20&20/60&0/60";
// A comb with three teeth pointing up from a base 0..70 x 0..10.
constexpr const char* kPente =
    "0/0&70/0&70/50&60/50&60/10&50/10&50/50&40/50&40/10&30/10&30/50&20/50&20/10&10/10&10/50&0/50";
// A five-pointed star drawn as a simple (non-crossing) polygon of ten points.
constexpr const char* kEstrela = "50/95&61/65&95/65&68/45&79/10&50/30&21/10&32/45&5/65&39/65";

// Edge rule the cases pin down: points on the left edge (x = 10), on the bottom edge (y = 10) and
// on the vertex (10, 10) are inside. Points on the right and top edges and on the other three
// vertices are outside.
INSTANTIATE_TEST_SUITE_P(Squares, PointInRegion,
                         ::testing::ValuesIn(std::vector<PontoRegiao>{
                             // Inside, on each edge, on each vertex, outside; three writings of the square.
                             {kQuadrado, 30, 30, true},           {kQuadrado, 10, 30, true},
                             {kQuadrado, 30, 10, true},           {kQuadrado, 50, 30, false},
                             {kQuadrado, 30, 50, false},          {kQuadrado, 10, 10, true},
                             {kQuadrado, 50, 50, false},          {kQuadrado, 10, 50, false},
                             {kQuadrado, 50, 10, false},          {kQuadrado, 5, 30, false},
                             {kQuadrado, 30, 70, false},          {kQuadrado, 49.99f, 49.99f, true},
                             {kQuadradoInvertido, 30, 30, true},  {kQuadradoInvertido, 10, 30, true},
                             {kQuadradoInvertido, 30, 10, true},  {kQuadradoInvertido, 50, 30, false},
                             {kQuadradoInvertido, 30, 50, false}, {kQuadradoInvertido, 10, 10, true},
                             {kQuadradoInvertido, 50, 50, false}, {kQuadradoInvertido, 10, 50, false},
                             {kQuadradoInvertido, 50, 10, false}, {kQuadradoInvertido, 5, 30, false},
                             {kQuadradoFechado, 30, 30, true},    {kQuadradoFechado, 10, 30, true},
                             {kQuadradoFechado, 30, 10, true},    {kQuadradoFechado, 50, 30, false},
                             {kQuadradoFechado, 30, 50, false},   {kQuadradoFechado, 10, 10, true},
                             {kQuadradoFechado, 50, 50, false},   {kQuadradoFechado, 10, 50, false},
                             {kQuadradoFechado, 50, 10, false},   {kQuadradoFechado, 5, 30, false},
                             {kQuadradoComE, 30, 30, true},       {kQuadradoComE, 50, 30, false},
                         }));

// On the triangle the bottom edge counts as inside, as at (50, 10). Points on the slanted sides,
// such as (30, 50) and (70, 50), and all three vertices do not.
INSTANTIATE_TEST_SUITE_P(TrianglesAndNumbers, PointInRegion,
                         ::testing::ValuesIn(std::vector<PontoRegiao>{
                             {kTriangulo, 50, 50, true},
                             {kTriangulo, 50, 10, true},
                             {kTriangulo, 30, 50, false},
                             {kTriangulo, 70, 50, false},
                             {kTriangulo, 50, 90, false},
                             {kTriangulo, 10, 10, false},
                             {kTriangulo, 90, 10, false},
                             {kTriangulo, 50, 5, false},
                             // Both decimal marks and blanks around numbers describe the same triangle.
                             {"12,5/20&80/20&80/70", 70, 40, true},
                             {"12.5/20&80/20&80/70", 70, 40, true},
                             {" 12,5 / 20 & 80/ 20&80 /70", 70, 40, true},
                             {"12,5/20&80/20&80/70", 20, 60, false},
                             {"12.5/20&80/20&80/70", 20, 60, false},
                         }));

// A contour of fewer than three points encloses nothing, even for a point lying on its vertex or
// on its single segment.
INSTANTIATE_TEST_SUITE_P(NoRegion, PointInRegion,
                         ::testing::ValuesIn(std::vector<PontoRegiao>{
                             {"", 0, 0, false},
                             {"10/10", 10, 10, false},
                             {"10/10&", 10, 10, false},
                             {"10/10&50/50", 30, 30, false},
                             {"10/10&50/50", 10, 10, false},
                             {"10/10&50/10", 30, 10, false},
                         }));

// In the L the notch 20..60 x 20..60 is outside; (59, 19) is just inside the bar's corner and (21,
// 21) just inside the notch. Along y = 40 the comb gives x = 5, 25, 45 and 65 in its teeth and 15,
// 35 and 55 in its gaps. The star's hollows between arms, at (50, 20) and (20, 40), are outside.
INSTANTIATE_TEST_SUITE_P(ConcaveShapes, PointInRegion,
                         ::testing::ValuesIn(std::vector<PontoRegiao>{
                             {kL, 10, 10, true},        {kL, 50, 10, true},        {kL, 10, 50, true},
                             {kL, 40, 40, false},       {kL, 59, 19, true},        {kL, 21, 21, false},
                             {kL, 70, 10, false},       {kL, 10, 70, false},       {kPente, 5, 5, true},
                             {kPente, 5, 40, true},     {kPente, 15, 40, false},   {kPente, 25, 40, true},
                             {kPente, 35, 40, false},   {kPente, 45, 40, true},    {kPente, 55, 40, false},
                             {kPente, 65, 40, true},    {kPente, 75, 40, false},   {kPente, 35, 5, true},
                             {kPente, 35, 60, false},   {kEstrela, 50, 50, true},  {kEstrela, 50, 80, true},
                             {kEstrela, 80, 60, true},  {kEstrela, 25, 20, true},  {kEstrela, 50, 20, false},
                             {kEstrela, 80, 80, false}, {kEstrela, 20, 40, false}, {kEstrela, 90, 30, false},
                             {kEstrela, 5, 5, false},
                         }));

TEST(PointInRegion, MatchesEvenOddOnAStarAtManyPoints) {
  // Even-odd reference by ray casting, for points that lie on no edge.
  const QString estrela = QString::fromLatin1(kEstrela);
  // The vertices are parsed with a plain split on '&' and '/', which is enough for the star's
  // integer, space-free text.
  std::vector<std::pair<float, float>> v;
  for (const QString& p : estrela.split('&'))
    v.emplace_back(p.section('/', 0, 0).toFloat(), p.section('/', 1, 1).toFloat());
  auto parImpar = [&](float x, float y) {
    bool d = false;
    // j trails i by one vertex, starting at the last, so each pass tests the edge from v[j] to
    // v[i] and the polygon closes on itself. The strict '>' on both ends counts a vertex shared by
    // two edges only once.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      // The rightward ray from (x, y) crosses the edge when the edge spans y and its x at height y
      // lies right of the point; each crossing flips the parity.
      if ((v[i].second > y) != (v[j].second > y) &&
          x < (v[j].first - v[i].first) * (y - v[i].second) / (v[j].second - v[i].second) + v[i].first)
        d = !d;
    }
    return d;
  };
  // The grid starts at 0.5 and 0.7 and steps by 3, so every sample has fractional coordinates
  // while the star's vertices are integers; this gives 34 x 34 points over 0..100.
  for (float x = 0.5f; x < 100; x += 3) {
    for (float y = 0.7f; y < 100; y += 3) {
      EXPECT_EQ(Dentro_Poligono(estrela, x, y), parImpar(x, y)) << x << ", " << y;
    }
  }
}

TEST(PointAtControl, MovesThePointerToTheControlsCentre) {
  QWidget janela;
  // The window is shown before the call. The expected point is built from the control's global
  // top-left, so the check does not depend on where the window lands.
  janela.setGeometry(100, 50, 300, 200);
  QWidget controle(&janela);
  // The control is 41 x 20, so its centre is 20.5 across, which the rounding rule turns into 20,
  // and exactly 10 down.
  controle.setGeometry(20, 30, 41, 20);
  janela.show();
  Aponta_Controle(&controle);
  const QPoint canto = controle.mapToGlobal(QPoint(0, 0));
  // Halves go to the even pixel: 20.5 becomes 20.
  EXPECT_EQ(QCursor::pos(), canto + QPoint(20, 10));
}

TEST(PieceRegion, IsTheContourBeforeItsFirstAt) {
  // Only the text before the first '@' is the region. With no '@' the text comes back whole, and a
  // leading '@' leaves nothing.
  EXPECT_EQ(Regiao_Contorno("10/10&90/10&50/90@alvo"), "10/10&90/10&50/90");
  EXPECT_EQ(Regiao_Contorno("10/10&90/10&50/90"), "10/10&90/10&50/90");
  EXPECT_EQ(Regiao_Contorno("@x"), "");
}

}  // namespace
}  // namespace tavelo::player
