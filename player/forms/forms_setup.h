#pragma once
// The player's forms make the windows and the drawing that the core and its
// services ask for: they name no window themselves. usePlayerForms puts these
// makers in place; the program calls it once before it makes a core, and so do
// the tests' set-ups and the benchmarks.
#include <functional>
#include <memory>

#include "player/core/player_windows.h"
#include "player/core/services/service_screen.h"

namespace tavelo::player {

std::unique_ptr<PlayerWindows> createPlayerWindows(PlayerCore& nucleo);
std::unique_ptr<ServiceScreen> createServiceScreen(PlayerServices& servicos, ServiceHost& ambiente);

void usePlayerForms();

// What sounds the core's beep (the system's bell); a test puts a counter in its
// place. Returns the one it replaces; an empty one brings the bell back.
std::function<void()> setBeeper(std::function<void()> beeper);

}  // namespace tavelo::player
