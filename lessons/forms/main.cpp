// The lesson runner: the pupils' window onto the script manager's lesson tree.
#include <QApplication>

#include "common/sound/dispositivo_som_qt.h"
#include "common/ui/aplicacao.h"
#include "common/ui/printer_qt.h"
#include "common/util/cmdline.h"
#include "lessons/forms/f.h"
#include "lessons/forms/program.h"

int main(int argc, char** argv) {
  tavelo::Aplicacao app(argc, argv);
  tavelo::preparaAplicacao(app);
  QApplication::setApplicationName(QStringLiteral("Siltra"));
  // The program ends through its own shut-down when the main window closes.
  QApplication::setQuitOnLastWindowClosed(false);
  tavelo::useQtSound();
  tavelo::usePrinter();
  tavelo::lessons::Program programa;
  const int inicio = programa.Main(tavelo::commandLineText(QApplication::arguments()));
  if (inicio != tavelo::lessons::Program::kContinua) return inicio;

  // Ended by the session, the runner closes its window as a user would, so
  // the script manager it started is closed too.
  app.fechaNoFimDaSessao([&programa] { programa.fecha(); });
  return app.exec();
}
