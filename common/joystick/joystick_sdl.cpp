#include "common/joystick/joystick_sdl.h"

#include <SDL.h>

namespace tavelo {

namespace {

int eixo(SDL_Joystick* stick, int n) { return int(SDL_JoystickGetAxis(stick, n)) + JoystickCentre; }

}  // namespace

JoystickSdl::~JoystickSdl() {
  close();
  if (estado_ == Estado::Iniciado) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool JoystickSdl::started() {
  if (estado_ == Estado::NaoIniciado) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    estado_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0 ? Estado::Iniciado : Estado::Falhou;
    // Readings are taken by polling; queued joystick events would only pile up.
    if (estado_ == Estado::Iniciado) SDL_JoystickEventState(SDL_IGNORE);
  }
  return estado_ == Estado::Iniciado;
}

void JoystickSdl::close() {
  if (stick_) SDL_JoystickClose(stick_);
  stick_ = nullptr;
}

JoystickState JoystickSdl::read() {
  if (!started()) return {};
  SDL_JoystickUpdate();
  if (stick_ && !SDL_JoystickGetAttached(stick_)) close();
  if (!stick_ && SDL_NumJoysticks() > 0) stick_ = SDL_JoystickOpen(0);
  // A stick without two axes cannot steer: it counts as none.
  if (!stick_ || SDL_JoystickNumAxes(stick_) < 2) return {};
  return {true, eixo(stick_, 0), eixo(stick_, 1)};
}

void useSdlJoystick() {
  static JoystickSdl sdl;
  setJoystickBackend(&sdl);
}

}  // namespace tavelo
