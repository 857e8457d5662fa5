// The activity player: hidden until a hub sends a lesson to its start-up window.
#include <QApplication>

#include "common/sound/dispositivo_som_qt.h"
#include "common/util/cmdline.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The player ends when the hub says so (2071), not when a window closes.
  app.setQuitOnLastWindowClosed(false);
  tavelo::useQtSound();
  tavelo::player::PlayerCore nucleo(&tavelo::player::createActivityForms);
  nucleo.Form_Load(tavelo::commandLineText(app.arguments()));
  return app.exec();
}
