/*
 * Turns a label's mouse events into signals that carry the control's own index, so one slot can
 * serve every figure or handle. Positions go out in twips of the control. Mouse tracking makes
 * moves arrive with no button down. The control never takes focus, so keys stay with the form.
 */
#include "player/activities/grid/controles_figura.h"

#include <QMouseEvent>

#include "common/util/twips.h"

namespace tavelo::player::grade {

ControleFigura::ControleFigura(int indice, QWidget* pai) : QLabel(pai), indice_(indice) {
  setMouseTracking(true);
  setScaledContents(true);
  setFocusPolicy(Qt::NoFocus);
}

void ControleFigura::mousePressEvent(QMouseEvent* event) {
  emit pressionado(indice_, event->button(), twips(int(event->position().x())),
                   twips(int(event->position().y())));
}

void ControleFigura::mouseMoveEvent(QMouseEvent* event) {
  emit movido(indice_, twips(int(event->position().x())), twips(int(event->position().y())));
}

void ControleFigura::mouseDoubleClickEvent(QMouseEvent*) { emit duploClique(indice_); }

}  // namespace tavelo::player::grade
