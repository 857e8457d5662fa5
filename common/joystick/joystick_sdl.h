#pragma once
// The joystick back end on SDL2's joystick subsystem alone (no video, no
// audio, no signal handlers of its own: SIGTERM still ends the program).
// SDL2 is loaded and started at the first reading, so a program whose forms
// never steer never touches it; without the library there is never a stick.
// Device 0 is looked for again at every reading: a stick plugged
// in mid-lesson is found, one pulled out is closed.
#include "common/util/joystick.h"

struct _SDL_Joystick;

namespace tavelo {

class JoystickSdl : public JoystickBackend {
 public:
  JoystickSdl() = default;
  ~JoystickSdl() override;
  JoystickSdl(const JoystickSdl&) = delete;
  JoystickSdl& operator=(const JoystickSdl&) = delete;

  JoystickState read() override;
  // False when SDL's joystick subsystem could not start (then there is never a stick).
  bool started();

 private:
  void close();

  enum class Estado { NaoIniciado, Iniciado, Falhou };
  Estado estado_ = Estado::NaoIniciado;
  _SDL_Joystick* stick_ = nullptr;
};

// Makes SDL2 the program's joystick (call once in main).
void useSdlJoystick();

}  // namespace tavelo
