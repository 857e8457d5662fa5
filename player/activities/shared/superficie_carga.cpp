#include "player/activities/shared/superficie_carga.h"

#include <QApplication>
#include <QMouseEvent>

#include "common/util/twips.h"

namespace tavelo::player {

SuperficieCarga::SuperficieCarga(QWidget* parent) : ImagemClicavel(parent) {
  setStretch(false);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
}

SuperficieCarga::~SuperficieCarga() {
  if (filtrando_) qApp->removeEventFilter(this);
}

void SuperficieCarga::comeca() {
  show();
  raise();
}

void SuperficieCarga::termina() { hide(); }

void SuperficieCarga::showEvent(QShowEvent* event) {
  ImagemClicavel::showEvent(event);
  ultimoRepasse_ = QPoint(-1, -1);
  // A piece taken anew is carried from its own grip: a pointer brought in one
  // move to where the last piece was let go must still be heard there.
  forgetLastMove();
  if (!filtrando_) {
    qApp->installEventFilter(this);
    filtrando_ = true;
  }
}

void SuperficieCarga::hideEvent(QHideEvent* event) {
  ImagemClicavel::hideEvent(event);
  if (filtrando_) {
    qApp->removeEventFilter(this);
    filtrando_ = false;
  }
}

bool SuperficieCarga::eventFilter(QObject* watched, QEvent* event) {
  // Only moves that another control of the same window takes while a button is
  // held there (the press that picked the piece up) are passed on.
  if (event->type() != QEvent::MouseMove || watched == this || !isVisible()) return false;
  auto* alvo = qobject_cast<QWidget*>(watched);
  if (!alvo || !alvo->isWidgetType() || alvo->window() != window()) return false;
  auto* m = static_cast<QMouseEvent*>(event);
  if (m->buttons() == Qt::NoButton) return false;
  const QPoint p = mapFromGlobal(m->globalPosition().toPoint());
  if (p == ultimoRepasse_) return false;
  ultimoRepasse_ = p;
  emit mouseMove(mouseButtons(m->buttons()), shiftState(m->modifiers()), twips(p.x()), twips(p.y()));
  return false;
}

}  // namespace tavelo::player
