/*
 * A QLineEdit that emits a signal for each printable typed character before the box handles it,
 * for a left-button click and for getting the focus.
 */
#include "player/activities/shared/caixa_texto.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tavelo::player {

void CaixaTexto::keyPressEvent(QKeyEvent* event) {
  const QString texto = event->text();
  // Control characters (Enter, Esc, Backspace ...) are keys, not typed characters.
  if (texto.size() == 1 && texto[0].isPrint()) emit KeyPress(texto[0]);
  QLineEdit::keyPressEvent(event);
}

void CaixaTexto::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // The signal comes after the box has the focus, so a handler that moves the focus away, as the
  // same/different form does, has the last word.
  emit GotFocus();
}

}  // namespace tavelo::player

namespace tavelo::player {

void CaixaTexto::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  // A left press released outside the box is not a click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}

}  // namespace tavelo::player
