/*
 * Installs the forms' makers of the core's player windows and service screen.
 */
#include "player/forms/forms_setup.h"

namespace tavelo::player {

// Both makers are kept as plain function pointers, so calling this again only sets the same makers
// once more.
void usePlayerForms() {
  setPlayerWindowsFactory(&createPlayerWindows);
  setServiceScreenFactory(&createServiceScreen);
}

}  // namespace tavelo::player
