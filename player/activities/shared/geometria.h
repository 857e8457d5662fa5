#pragma once
// A form's controls measured and placed in twips (15 a pixel), as the forms'
// layouts are given: left, top, width and height of a control in its parent.
#include <QWidget>

#include "common/util/twips.h"

namespace tavelo::player {

inline double twipsLeft(const QWidget* w) { return twips(w->x()); }
inline double twipsTop(const QWidget* w) { return twips(w->y()); }
inline double twipsWidth(const QWidget* w) { return twips(w->width()); }
inline double twipsHeight(const QWidget* w) { return twips(w->height()); }

// Moves the control to (left, top) twips of its parent.
inline void moveTwips(QWidget* w, double esquerda, double topo) { w->move(twipsPoint(esquerda, topo)); }
// Gives the control the size in twips.
inline void resizeTwips(QWidget* w, double largura, double altura) { w->resize(twipsSize(largura, altura)); }
// Places and sizes the control (left, top, width, height in twips).
inline void setTwipsGeometry(QWidget* w, double esquerda, double topo, double largura, double altura) {
  w->setGeometry(twipsRect(esquerda, topo, largura, altura));
}

// A rectangle in twips (left, top, width, height) and the test of a point in
// it with its edges included, as the forms find the place under a drop.
struct RetanguloTwips {
  double esquerda = 0, topo = 0, largura = 0, altura = 0;
  bool contem(double x, double y) const {
    return esquerda <= x && x <= esquerda + largura && topo <= y && y <= topo + altura;
  }
  double direita() const { return esquerda + largura; }
  double base() const { return topo + altura; }
  bool operator==(const RetanguloTwips&) const = default;
};

inline void setTwipsGeometry(QWidget* w, const RetanguloTwips& r) {
  setTwipsGeometry(w, r.esquerda, r.topo, r.largura, r.altura);
}

}  // namespace tavelo::player
