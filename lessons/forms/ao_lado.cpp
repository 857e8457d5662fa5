/*
 * Places a teacher's window beside the main one.
 */
#include "lessons/forms/ao_lado.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "common/util/twips.h"

namespace tavelo::lessons {

void poeAoLado(QWidget* janela, const QWidget* principal) {
  if (!janela || !principal) return;
  const QRect p = principal->frameGeometry();
  int x = p.right() + 1 + pixels(15);
  if (const QScreen* tela = principal->screen()) {
    const QRect livre = tela->availableGeometry();
    // The right edge stays on screen; a window too wide still keeps its left edge on screen.
    x = std::max(livre.left(), std::min(x, livre.right() + 1 - janela->frameGeometry().width()));
  }
  janela->move(x, p.top());
}

}  // namespace tavelo::lessons
