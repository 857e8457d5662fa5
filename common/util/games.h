#pragma once
// Abre_Jogo: opens the game file of a lesson program's games button with the
// desktop's handler for documents (launcher.h's openDocument).
#include <QString>

class QObject;

namespace tavelo {

// Opens folder & tag, else the system folder & folder & tag (a folder given
// from the root of the installation's drive), whichever exists first as a
// regular file; the window (may be null) first stops staying above the others,
// so that the game shows in front. The tag must be a plain file name: one
// holding "/", "\" or "..", or naming no file, opens nothing. True when a file
// was handed to the desktop.
bool Abre_Jogo(const QString& tag, QObject* janela, const QString& pasta);

}  // namespace tavelo
