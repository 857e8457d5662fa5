/*
 * Tells a message: nothing while a Calado lives, a box while DoProfessor lives, otherwise a
 * notice.
 */
#include "manager/core/avisos.h"

#include "common/util/msgbox.h"

namespace tavelo::manager {

void Avisos::avisa(const QString& texto) const {
  if (calado_ > 0) return;
  if (professor_ > 0)
    MsgBox(texto, vbExclamation);
  else
    MsgAviso(texto, vbExclamation);
}

}  // namespace tavelo::manager
