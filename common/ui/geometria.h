#pragma once
// A form's controls measured and placed in twips (15 a pixel), as the forms'
// layouts are given: left, top, width and height of a control in its parent.
// The unit conversions themselves are common/util/twips.h.
#include <QWidget>

#include "common/util/twips.h"

namespace tavelo {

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

}  // namespace tavelo
