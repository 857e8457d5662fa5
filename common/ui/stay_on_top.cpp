/*
 * Toggles a window's stay-on-top hint, and re-shows a visible window without activating it.
 */
#include "common/ui/stay_on_top.h"

#include <QWidget>

namespace tavelo {

void setStaysOnTop(QWidget* janela, bool noTopo) {
  // A null window, or one whose flag already matches, is left untouched.
  if (!janela || janela->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == noTopo) return;
  const bool visivel = janela->isVisible();
  const bool semAtivar = janela->testAttribute(Qt::WA_ShowWithoutActivating);
  janela->setAttribute(Qt::WA_ShowWithoutActivating, true);
  janela->setWindowFlag(Qt::WindowStaysOnTopHint, noTopo);
  if (visivel) janela->show();
  // The caller's own show-without-activating setting comes back after the re-show.
  janela->setAttribute(Qt::WA_ShowWithoutActivating, semAtivar);
}

}  // namespace tavelo
