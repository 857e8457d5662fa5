#pragma once
// The forms kit behind the data libraries' seams: their message boxes
// (common/util/msgbox.h) are drawn as dialogs, and the transport's window
// commands (common/util/janelas.h) act on widgets. Every program installs it
// at its start (preparaAplicacao does), before a data library may show a box.
#include <QString>

namespace tavelo {

void instalaFormularios();

// The message box of MsgBox on the screen: the button pressed.
int mostraCaixaMensagem(const QString& prompt, int style, const QString& title);

// The property that marks a box of mostraCaixaMensagem with the OK button
// alone: nothing but its reader waits on its answer.
inline constexpr char kSoInforma[] = "tavelo_soInforma";

}  // namespace tavelo
