#pragma once
// The player's forms put their makers of windows and drawing in place as soon
// as a program includes them: the core and its services name no window, and
// ask these makers for theirs when they need them.
#include <memory>

#include "player/core/player_windows.h"
#include "player/core/services/service_screen.h"

namespace tavelo::player {

std::unique_ptr<PlayerWindows> createPlayerWindows(PlayerCore& nucleo);
std::unique_ptr<ServiceScreen> createServiceScreen(PlayerServices& servicos, ServiceHost& ambiente);

inline const bool formsInPlace = [] {
  setPlayerWindowsFactory(&createPlayerWindows);
  setServiceScreenFactory(&createServiceScreen);
  return true;
}();

}  // namespace tavelo::player
