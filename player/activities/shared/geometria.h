#pragma once
// The activities' places in twips over the forms kit's (common/ui/geometria.h).
#include <QWidget>

#include "common/ui/geometria.h"

namespace tavelo::player {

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

// The kit's own overload stays visible beside this one.
using tavelo::setTwipsGeometry;
inline void setTwipsGeometry(QWidget* w, const RetanguloTwips& r) {
  setTwipsGeometry(w, r.esquerda, r.topo, r.largura, r.altura);
}

}  // namespace tavelo::player
