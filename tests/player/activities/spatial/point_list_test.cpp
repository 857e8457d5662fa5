// The point list of the path: room, insertion, distances, the nearest point and
// the thickening of a path.
#include <gtest/gtest.h>

#include "player/activities/point_list/pontos.h"

namespace tavelo::player {
namespace {

// A list whose reports are kept instead of shown.
struct Lista {
  explicit Lista(int room) : p([this](const QString& t) { avisos << t; }) { p.Seta_Nro_Pontos(room); }
  QString texto() const {
    QStringList s;
    for (int i = 1; i <= p.Num(); ++i) s << QStringLiteral("%1/%2").arg(p.X(i)).arg(p.Y(i));
    return s.join(QLatin1Char('&'));
  }
  QStringList avisos;
  pontos p;
};

TEST(PointList, ANewListHasNoRoomUntilItIsGivenSome) {
  Lista l(0);
  EXPECT_FALSE(l.p.Inclui_Ponto(1, 1));
  EXPECT_EQ(l.avisos, QStringList{QStringLiteral("Não há espaço")});
  l.p.Seta_Nro_Pontos(2);
  EXPECT_TRUE(l.p.Inclui_Ponto(1, 1));
  EXPECT_TRUE(l.p.Inclui_Ponto(2, 2));
  EXPECT_FALSE(l.p.Inclui_Ponto(3, 3));  // full: dropped, reported once more
  EXPECT_EQ(l.avisos.size(), 2);
  EXPECT_EQ(l.texto(), "1/1&2/2");
  l.p.Zera_Pontos();  // the room stays
  EXPECT_TRUE(l.p.Inclui_Ponto(4, 4));
  EXPECT_EQ(l.texto(), "4/4");
}

TEST(PointList, ShrinkingKeepsTheFirstPoints) {
  Lista l(5);
  for (int i = 1; i <= 5; ++i) l.p.Inclui_Ponto(i, 0);
  l.p.Seta_Nro_Pontos(3);
  EXPECT_EQ(l.p.Num(), 3);
  EXPECT_EQ(l.texto(), "1/0&2/0&3/0");
  EXPECT_FLOAT_EQ(l.p.X(9), 0);  // outside the room: reads 0, writes nothing
  l.p.Seta(9, 5, 5);
  l.p.Seta(2, 7, 8);
  EXPECT_EQ(l.texto(), "1/0&7/8&3/0");
}

TEST(PointList, InsertingAtAPositionMovesTheRestUp) {
  struct Case {
    int p;
    const char* depois;
    int pDepois;
  };
  const Case cases[] = {{0, "1/1&2/2&9/9", 0}, {1, "9/9&1/1&2/2", 1}, {2, "1/1&9/9&2/2", 2},
                        {3, "1/1&2/2&9/9", 0}, {7, "1/1&2/2&9/9", 0}, {-4, "1/1&2/2&9/9", 0}};
  for (const Case& c : cases) {
    Lista l(10);
    l.p.Inclui_Ponto(1, 1);
    l.p.Inclui_Ponto(2, 2);
    int p = c.p;
    EXPECT_TRUE(l.p.Inclui_Ponto(p, 9, 9));
    EXPECT_EQ(l.texto(), c.depois) << c.p;
    EXPECT_EQ(p, c.pDepois) << c.p;
  }
}

TEST(PointList, TheNearestPointKeepsTheEarlierOnATie) {
  Lista l(5);
  EXPECT_EQ(l.p.Distancia_Min(0, 0), QString());
  l.p.Inclui_Ponto(0, 0);
  l.p.Inclui_Ponto(10, 0);
  l.p.Inclui_Ponto(3, 4);
  EXPECT_FLOAT_EQ(l.p.Distancia(1, 3), 5);
  // Points 1 and 2 lie at the same distance from (5, -1), point 3 farther.
  EXPECT_EQ(lePontoMaisProximo(l.p.Distancia_Min(5, -1)).indice, 1);
  EXPECT_EQ(l.p.Distancia_Min(3, 3.5f), "0.5|3");
  // The distance reads back to the very float it was.
  const float d = l.p.distanciaAte(1, 1.1f, 0.3f);
  const PontoMaisProximo m = lePontoMaisProximo(l.p.Distancia_Min(1.1f, 0.3f));
  ASSERT_TRUE(m.achou);
  EXPECT_EQ(m.distancia, d);
  EXPECT_EQ(m.indice, 1);
}

TEST(PointList, ThickeningHalvesEverySegmentLongerThanTheLimit) {
  struct Case {
    const char* antes;
    int limite;
    const char* depois;
  };
  const Case cases[] = {
      {"0/0&40/0", 10, "0/0&10/0&20/0&30/0&40/0"},
      {"0/0&10/0", 10, "0/0&10/0"},  // exactly the limit: not halved again
      {"0/0&30/0", 10, "0/0&7.5/0&15/0&22.5/0&30/0"},
      {"0/0&0/20&20/20", 10, "0/0&0/10&0/20&10/20&20/20"},
      {"0/0&40/0", 0, "0/0&40/0"},  // a limit of 0 or less does nothing
      {"0/0&40/0", -3, "0/0&40/0"},
      {"5/5", 10, "5/5"},
  };
  for (const Case& c : cases) {
    Lista l(100);
    for (const QString& pt : QString::fromUtf8(c.antes).split('&'))
      l.p.Inclui_Ponto(pt.section('/', 0, 0).toFloat(), pt.section('/', 1, 1).toFloat());
    l.p.Interpola(c.limite);
    EXPECT_EQ(l.texto(), c.depois) << c.antes << " limit " << c.limite;
    EXPECT_TRUE(l.avisos.isEmpty());
  }
}

TEST(PointList, OneSegmentAloneAndAListThatFillsUp) {
  Lista l(100);
  l.p.Inclui_Ponto(0, 0);
  l.p.Inclui_Ponto(40, 0);
  l.p.Inclui_Ponto(40, 40);
  l.p.Interpola_P(1, 10);  // k outside 2..Num
  l.p.Interpola_P(4, 10);
  EXPECT_EQ(l.p.Num(), 3);
  l.p.Interpola_P(3, 10);  // only the segment that ends at point 3
  EXPECT_EQ(l.texto(), "0/0&40/0&40/10&40/20&40/30&40/40");

  // Room for 4: one insertion fits, then the halving stops where it is, and
  // the whole thickening reports once, however many segments it left.
  Lista cheia(4);
  cheia.p.Inclui_Ponto(0, 0);
  cheia.p.Inclui_Ponto(40, 0);
  cheia.p.Inclui_Ponto(80, 0);
  cheia.p.Interpola(10);
  EXPECT_EQ(cheia.texto(), "0/0&40/0&60/0&80/0");
  EXPECT_EQ(cheia.avisos.size(), 1);
  cheia.p.Interpola_P(4, 10);  // another operation, another report
  EXPECT_EQ(cheia.avisos.size(), 2);
}

TEST(PointList, AnOperationOfManyPointsReportsAFullListOnce) {
  Lista l(3);
  {
    const pontos::Lote lote(l.p);
    for (int i = 0; i < 10; ++i) l.p.Inclui_Ponto(i, i);
    {
      const pontos::Lote dentro(l.p);  // nested: the outermost one reports
      l.p.Inclui_Ponto(20, 20);
    }
    EXPECT_TRUE(l.avisos.isEmpty());
  }
  EXPECT_EQ(l.avisos, QStringList{QStringLiteral("Não há espaço")});
  EXPECT_EQ(l.texto(), "0/0&1/1&2/2");
  {
    const pontos::Lote semRecusa(l.p);
    l.p.Zera_Pontos();
    l.p.Inclui_Ponto(5, 5);
  }
  EXPECT_EQ(l.avisos.size(), 1);
  EXPECT_FALSE(l.p.Inclui_Ponto(6, 6) && l.p.Inclui_Ponto(7, 7) && l.p.Inclui_Ponto(8, 8));
  EXPECT_EQ(l.avisos.size(), 2);  // alone, a refused point is an operation of its own
}

}  // namespace
}  // namespace tavelo::player
