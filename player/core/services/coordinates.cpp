#include "player/core/services/coordinates.h"

#include <QCursor>
#include <QWidget>

#include <cmath>

#include "common/util/region.h"

namespace tavelo::player {

float Perc_X(float x, float largura) {
  const float q = x / largura;
  return q * 100.0f;
}

float Perc_Y(float y, float altura) {
  const float q = y / altura;
  const float p = q * 100.0f;
  return 100.0f - p;
}

float Perc_X2(float pct, float largura) {
  const float q = pct / 100.0f;
  return q * largura;
}

float Perc_Y2(float pct, float altura) {
  // The difference goes into the division unrounded, as the lessons were measured.
  const float q = static_cast<float>((100.0 - static_cast<double>(pct)) / 100.0);
  return q * altura;
}

namespace {
float larguraTwips(const QWidget* c) { return static_cast<float>(c->width() * TwipsPorPixel); }
float alturaTwips(const QWidget* c) { return static_cast<float>(c->height() * TwipsPorPixel); }
}  // namespace

float Perc_X(float x, const QWidget* controle) { return Perc_X(x, larguraTwips(controle)); }
float Perc_Y(float y, const QWidget* controle) { return Perc_Y(y, alturaTwips(controle)); }
float Perc_X2(float pct, const QWidget* controle) { return Perc_X2(pct, larguraTwips(controle)); }
float Perc_Y2(float pct, const QWidget* controle) { return Perc_Y2(pct, alturaTwips(controle)); }

QString Regiao_Contorno(const QString& contorno) {
  const int arroba = contorno.indexOf(QLatin1Char('@'));
  return arroba < 0 ? contorno : contorno.left(arroba);
}

bool Dentro_Poligono(const QString& regiao, float px, float py) { return pointInRegion(regiao, px, py); }

void Aponta_Controle(const QWidget* controle) {
  if (!controle) return;
  const QRect r(controle->mapToGlobal(QPoint(0, 0)), controle->size());
  // The centre of the window rectangle, rounded halves to even.
  const double cx = (r.left() + r.left() + r.width()) / 2.0;
  const double cy = (r.top() + r.top() + r.height()) / 2.0;
  QCursor::setPos(static_cast<int>(std::nearbyint(cx)), static_cast<int>(std::nearbyint(cy)));
}

}  // namespace tavelo::player
