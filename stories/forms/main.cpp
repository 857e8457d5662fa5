// The story board: hidden until a hub sends a story; the hub's 2071 ends it.
#include <QApplication>

#include "common/sound/dispositivo_som_qt.h"
#include "common/ui/aplicacao.h"
#include "common/ui/printer_qt.h"
#include "common/util/cmdline.h"
#include "stories/forms/program.h"

int main(int argc, char** argv) {
  tavelo::Aplicacao app(argc, argv);
  tavelo::preparaAplicacao(app);
  // The board hides between stories: only its end ends the program.
  app.setQuitOnLastWindowClosed(false);
  tavelo::useQtSound();
  tavelo::usePrinter();
  tavelo::stories::Program programa;
  programa.inicia(tavelo::commandLineText(app.arguments()));
  // Ended by the session, the story shown ends as by the board's close (its
  // hub hears so), and the program ends.
  app.fechaNoFimDaSessao([&programa] { programa.fimDaSessao(); });
  return app.exec();
}
