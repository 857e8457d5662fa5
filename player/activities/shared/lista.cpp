/*
 * Turns QListWidget's current-row changes into Click signals for the operator's actions only,
 * using three flags. quieto_ mutes changes made from code or by the focus. pressionando_ marks a
 * change made during a mouse press, and mudouNoClique_ lets the release tell a new selection apart
 * from a click on the entry that was already selected.
 */
#include "player/activities/shared/lista.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tavelo::player {

ListaClique::ListaClique(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::currentRowChanged, this, [this](int linha) {
    // A selection cleared to row -1 is never reported.
    if (quieto_ || linha < 0) return;
    if (pressionando_) mudouNoClique_ = true;
    emit Click();
  });
}

void ListaClique::fill(const QStringList& entradas) {
  quieto_ = true;
  clear();
  addItems(entradas);
  quieto_ = false;
}

void ListaClique::setListIndexQuietly(int indice) {
  quieto_ = true;
  setCurrentRow(indice);
  quieto_ = false;
}

void ListaClique::keyPressEvent(QKeyEvent* event) {
  if (blocked && blocked()) {
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void ListaClique::focusInEvent(QFocusEvent* event) {
  // Getting the focus selects nothing: an entry is chosen only by the operator.
  const int antes = currentRow();
  quieto_ = true;
  QListWidget::focusInEvent(event);
  // If taking the focus gave a selection to a list that had none, it is removed again while still
  // muted.
  if (antes < 0 && currentRow() >= 0) setCurrentRow(-1);
  quieto_ = false;
}

void ListaClique::mousePressEvent(QMouseEvent* event) {
  pressionando_ = true;
  mudouNoClique_ = false;
  QListWidget::mousePressEvent(event);
  pressionando_ = false;
}

void ListaClique::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  // A click on the entry that was already selected is a click too.
  const QListWidgetItem* item = itemAt(event->position().toPoint());
  // A press and release on the selected entry change no row, so the click is emitted here; a press
  // that did change the row has already emitted from the lambda.
  if (!mudouNoClique_ && item && row(item) == currentRow()) emit Click();
  mudouNoClique_ = false;
}

}  // namespace tavelo::player
