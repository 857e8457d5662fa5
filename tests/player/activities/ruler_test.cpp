// The ruler's geometry: figures by index, orientation and direction, and the
// marker a measure fills.
#include <QMap>

#include <gtest/gtest.h>

#include "player/activities/ruler/geometria_regua.h"

namespace tavelo::player {
namespace {

const QSizeF kV(795, 3495);
const QSizeF kH(3495, 795);

// A ruler whose figures are the pictures of this table (index -> size); every
// index asked for is recorded.
class Regua : public ::testing::Test {
 protected:
  GeometriaRegua nova() {
    return GeometriaRegua(kV, kH, [this](const QString& indice) {
      pedidos << indice;
      return figuras.value(indice);
    });
  }
  QMap<QString, QSizeF> figuras{{QStringLiteral("reguaVC"), QSizeF(600, 3000)},
                                {QStringLiteral("reguaVD"), QSizeF(600, 3000)},
                                {QStringLiteral("reguaHC"), QSizeF(3000, 600)},
                                {QStringLiteral("reguaHD"), QSizeF(3000, 600)}};
  QStringList pedidos;
};

TEST_F(Regua, StartsVerticalAscendingWithItsOwnPicture) {
  const GeometriaRegua r = nova();
  EXPECT_EQ(r.Orientacao(), QStringLiteral("V"));
  EXPECT_EQ(r.Sentido(), QStringLiteral("C"));
  EXPECT_EQ(r.Nome_Base(), QString());
  EXPECT_EQ(r.Orientacao_Aplicada(), QString());
  EXPECT_EQ(r.tamanho(), kV);
  EXPECT_TRUE(r.verticalVisivel());
  EXPECT_EQ(r.Medidor().top(), kV.height());  // just below the visible area
  EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(Regua, AFigureIndexNamesBaseOrientationAndDirection) {
  GeometriaRegua r = nova();
  r.FiguraIndice(QStringLiteral("reguaVC"));
  EXPECT_EQ(r.Nome_Base(), QStringLiteral("regua"));
  EXPECT_EQ(r.Orientacao(), QStringLiteral("V"));
  EXPECT_EQ(r.Sentido(), QStringLiteral("C"));
  EXPECT_EQ(r.tamanho(), QSizeF(600, 3000));
  EXPECT_EQ(r.IV(), QRectF(0, 0, 600, 3000));
  EXPECT_EQ(r.Medidor(), QRectF(0, 3000, 300, 0));
  // A figure no file matches leaves both images empty.
  r.FiguraIndice(QStringLiteral("nadaHD"));
  EXPECT_EQ(r.tamanho(), QSizeF(0, 0));
  EXPECT_FALSE(r.verticalVisivel());
}

TEST_F(Regua, ShortIndexesNameNoFigure) {
  GeometriaRegua r = nova();
  r.FiguraIndice(QStringLiteral("V"));
  r.FiguraIndice(QString());
  EXPECT_TRUE(pedidos.isEmpty());
  EXPECT_EQ(r.tamanho(), kV);
  // Two letters: no base name, so later directions are ignored and the
  // orientation loads no picture.
  r.FiguraIndice(QStringLiteral("HC"));
  EXPECT_EQ(r.Nome_Base(), QString());
  pedidos.clear();
  r.modo(QStringLiteral("D"));
  EXPECT_EQ(r.Sentido(), QStringLiteral("C"));
  r.Posicao(QStringLiteral("V"));
  EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(Regua, PosicaoSwapsOnceAndLoadsTheOrientationsPicture) {
  GeometriaRegua fresca = nova();
  fresca.Posicao(QStringLiteral("h"));
  EXPECT_EQ(fresca.Orientacao_Aplicada(), QStringLiteral("H"));
  EXPECT_EQ(fresca.tamanho(), kH);
  EXPECT_FALSE(fresca.verticalVisivel());
  EXPECT_EQ(fresca.Medidor(), QRectF(0, 0, 0, kH.height() / 2));
  fresca.Posicao(QStringLiteral("H"));
  EXPECT_EQ(fresca.tamanho(), kH);
  fresca.Posicao(QStringLiteral("v"));
  EXPECT_EQ(fresca.tamanho(), kV);
  EXPECT_EQ(fresca.Orientacao_Aplicada(), QStringLiteral("V"));
  fresca.Posicao(QStringLiteral("x"));  // other letters change nothing
  EXPECT_EQ(fresca.Orientacao(), QStringLiteral("V"));

  GeometriaRegua r = nova();
  r.FiguraIndice(QStringLiteral("reguaVC"));
  pedidos.clear();
  r.Posicao(QStringLiteral("H"));
  EXPECT_EQ(pedidos, QStringList{QStringLiteral("reguaHC")});
  EXPECT_EQ(r.tamanho(), QSizeF(3000, 600));
  r.modo(QStringLiteral("d"));
  EXPECT_EQ(r.Sentido(), QStringLiteral("D"));
  EXPECT_EQ(pedidos.last(), QStringLiteral("reguaHD"));
  r.modo(QStringLiteral("z"));
  EXPECT_EQ(r.Sentido(), QStringLiteral("D"));
}

TEST_F(Regua, MedidaFillsFromTheZeroEnd) {
  struct Case {
    const char* indice;
    bool horizontal;
    double m;
    QRectF medidor;
  };
  // W x H: 600 x 3000 vertical, 3000 x 600 horizontal.
  const Case cases[] = {
      {"reguaVC", false, 1500, QRectF(0, 1500, 300, 1500)},  // the lower half of the left half
      {"reguaVC", false, 3000, QRectF(0, 3000, 300, 0)},     // H - m = 0: unchanged
      {"reguaVD", false, 1000, QRectF(0, 0, 300, 1000)},
      {"reguaVD", false, 0, QRectF(0, 3000, 300, 0)},
      {"reguaHC", true, 1200, QRectF(0, 0, 1200, 300)},
      {"reguaHC", true, 0, QRectF(0, 0, 0, 300)},  // nothing on an ascending ruler
      {"reguaHD", true, 1000, QRectF(1000, 0, 2000, 300)},
      {"reguaHD", true, 3000, QRectF(0, 0, 0, 300)},  // W - m = 0: unchanged
  };
  for (const Case& c : cases) {
    GeometriaRegua r = nova();
    r.FiguraIndice(QString::fromUtf8(c.indice));
    r.Posicao(c.horizontal ? QStringLiteral("H") : QStringLiteral("V"));
    r.Medida(c.m);
    EXPECT_EQ(r.Medidor(), c.medidor) << c.indice << " " << c.m;
  }
}

TEST_F(Regua, MedidaFollowsTheOrientationLastApplied) {
  GeometriaRegua r = nova();
  r.FiguraIndice(QStringLiteral("reguaHC"));  // horizontal, but never applied
  r.Medida(200);
  EXPECT_EQ(r.Medidor().top(), 200);  // measured as a vertical ruler
}

}  // namespace
}  // namespace tavelo::player
