/*
 * True when any top-level widget is visible; closed or never-shown windows don't count.
 */
#include "common/ui/open_windows.h"

#include <QApplication>
#include <QWidget>

namespace tavelo {

bool anyWindowOpen() {
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) return true;
  }
  return false;
}

}  // namespace tavelo
