#pragma once
// Screen layout of the suite's forms is given in twips: 15 twips a pixel.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace tavelo {

inline constexpr int TwipsPorPixel = 15;

// Pixels of a length in twips, rounded to the nearest pixel.
inline int pixels(double twips) { return static_cast<int>(std::lround(twips / TwipsPorPixel)); }
// Twips of a length in pixels.
inline double twips(int pixels) { return static_cast<double>(pixels) * TwipsPorPixel; }

// A rectangle given in twips (left, top, width, height), in pixels.
inline QRect twipsRect(double esquerda, double topo, double largura, double altura) {
  return QRect(pixels(esquerda), pixels(topo), pixels(largura), pixels(altura));
}
inline QSize twipsSize(double largura, double altura) { return QSize(pixels(largura), pixels(altura)); }
inline QPoint twipsPoint(double x, double y) { return QPoint(pixels(x), pixels(y)); }

}  // namespace tavelo
