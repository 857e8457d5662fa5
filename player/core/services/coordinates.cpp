/*
 * Converts between positions in the control's units and lesson percentages, with Y counted from
 * the bottom. It also cuts a contour field down to its region text and tests points with the
 * shared region test.
 */
#include "player/core/services/coordinates.h"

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
  // Y flips: with a height of 3000, y 0 (the top) gives 100 and y 3000 gives 0.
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

QString Regiao_Contorno(const QString& contorno) {
  const int arroba = contorno.indexOf(QLatin1Char('@'));
  return arroba < 0 ? contorno : contorno.left(arroba);
}

bool Dentro_Poligono(const QString& regiao, float px, float py) { return pointInRegion(regiao, px, py); }
}  // namespace tavelo::player
