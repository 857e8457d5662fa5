#pragma once
// The outside comics program's window, which the extra-material button places
// at the top left of the screen, above the others and kept there. It is no
// window of the suite (it is not published in the window registry), so it is
// looked up in the X window system by the start of its name. A Wayland desktop
// lets no program find or move another's window: there nothing is done.
#include <QString>

struct xcb_connection_t;

namespace tavelo::calc {

// Finds a top-level window whose name starts with the prefix on this
// program's X display and places it; false when not on X11 or none was found.
bool colocaJanelaExterna(const QString& prefixo);

// The same on a given X connection and screen root (for tests).
bool colocaJanelaExterna(xcb_connection_t* conexao, quint32 raiz, const QString& prefixo);

}  // namespace tavelo::calc
