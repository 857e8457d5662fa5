#include "common/joystick/joystick_sdl.h"

#include <QLibrary>

#include <SDL.h>

namespace tavelo {

namespace {

// SDL2 is loaded at the first reading, not linked: a program whose forms never
// steer does not load it (and the display libraries behind it) at start-up.
struct Sdl {
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_JoystickEventState) JoystickEventState = nullptr;
  decltype(&SDL_JoystickUpdate) JoystickUpdate = nullptr;
  decltype(&SDL_NumJoysticks) NumJoysticks = nullptr;
  decltype(&SDL_JoystickOpen) JoystickOpen = nullptr;
  decltype(&SDL_JoystickClose) JoystickClose = nullptr;
  decltype(&SDL_JoystickGetAttached) JoystickGetAttached = nullptr;
  decltype(&SDL_JoystickNumAxes) JoystickNumAxes = nullptr;
  decltype(&SDL_JoystickGetAxis) JoystickGetAxis = nullptr;
};

// The library's functions, or null when it or one of them is missing.
const Sdl* sdl() {
  static const Sdl* carregada = []() -> const Sdl* {
    static QLibrary biblioteca(QStringLiteral("SDL2-2.0"), 0);
    if (!biblioteca.load()) return nullptr;
    static Sdl f;
    bool completa = true;
    auto liga = [&](auto& funcao, const char* nome) {
      funcao = reinterpret_cast<std::remove_reference_t<decltype(funcao)>>(biblioteca.resolve(nome));
      completa = completa && funcao;
    };
    liga(f.SetHint, "SDL_SetHint");
    liga(f.InitSubSystem, "SDL_InitSubSystem");
    liga(f.QuitSubSystem, "SDL_QuitSubSystem");
    liga(f.JoystickEventState, "SDL_JoystickEventState");
    liga(f.JoystickUpdate, "SDL_JoystickUpdate");
    liga(f.NumJoysticks, "SDL_NumJoysticks");
    liga(f.JoystickOpen, "SDL_JoystickOpen");
    liga(f.JoystickClose, "SDL_JoystickClose");
    liga(f.JoystickGetAttached, "SDL_JoystickGetAttached");
    liga(f.JoystickNumAxes, "SDL_JoystickNumAxes");
    liga(f.JoystickGetAxis, "SDL_JoystickGetAxis");
    return completa ? &f : nullptr;
  }();
  return carregada;
}

int eixo(SDL_Joystick* stick, int n) { return int(sdl()->JoystickGetAxis(stick, n)) + JoystickCentre; }

}  // namespace

JoystickSdl::~JoystickSdl() {
  close();
  if (estado_ == Estado::Iniciado) sdl()->QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool JoystickSdl::started() {
  if (estado_ == Estado::NaoIniciado) {
    const Sdl* s = sdl();
    if (!s) {
      estado_ = Estado::Falhou;
      return false;
    }
    s->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    s->SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    estado_ = s->InitSubSystem(SDL_INIT_JOYSTICK) == 0 ? Estado::Iniciado : Estado::Falhou;
    // Readings are taken by polling; queued joystick events would only pile up.
    if (estado_ == Estado::Iniciado) s->JoystickEventState(SDL_IGNORE);
  }
  return estado_ == Estado::Iniciado;
}

void JoystickSdl::close() {
  if (stick_) sdl()->JoystickClose(stick_);
  stick_ = nullptr;
}

JoystickState JoystickSdl::read() {
  if (!started()) return {};
  const Sdl* s = sdl();
  s->JoystickUpdate();
  if (stick_ && !s->JoystickGetAttached(stick_)) close();
  if (!stick_ && s->NumJoysticks() > 0) stick_ = s->JoystickOpen(0);
  // A stick without two axes cannot steer: it counts as none.
  if (!stick_ || s->JoystickNumAxes(stick_) < 2) return {};
  return {true, eixo(stick_, 0), eixo(stick_, 1)};
}

void useSdlJoystick() {
  static JoystickSdl sdl;
  setJoystickBackend(&sdl);
}

}  // namespace tavelo
