// The activity player: hidden until a hub sends a lesson to its start-up window.
#include <QApplication>

#include "common/joystick/joystick_sdl.h"
#include "common/sound/dispositivo_som_qt.h"
#include "common/ui/aplicacao.h"
#include "common/ui/printer_qt.h"
#include "common/util/cmdline.h"
#include "player/activities/registro.h"
#include "player/forms/program.h"
#include "player/forms/startup/player_application.h"

int main(int argc, char** argv) {
  tavelo::player::PlayerApplication app(argc, argv);
  tavelo::preparaAplicacao(app);
  // The player ends when the hub says so (2071), not when a window closes.
  app.setQuitOnLastWindowClosed(false);
  tavelo::useQtSound();
  tavelo::usePrinter();
  tavelo::useSdlJoystick();
  tavelo::player::Program programa(&tavelo::player::createActivityForms);
  app.setCore(&programa.core());
  programa.start(tavelo::commandLineText(app.arguments()));
  // Ended by the session, the lesson's answers go to its hub first.
  app.fechaNoFimDaSessao([&programa] { programa.core().fimDaSessao(); });
  const int saida = app.exec();
  app.setCore(nullptr);
  return saida;
}
