// setup: installs the suite's folder, launchers and missing figures from the
// installation disc. It takes no command line (core/command_line.h); see
// core/setup_core.h for where it finds the disc and where it installs.
#include <QApplication>

#include "common/ui/aplicacao.h"
#include "setup/forms/program.h"

int main(int argc, char** argv) {
  tavelo::Aplicacao app(argc, argv);
  tavelo::preparaAplicacao(app);
  QApplication::setApplicationName(QStringLiteral("SetUp"));
  // The form closes itself at the end; the program ends with the start-up's result.
  QApplication::setQuitOnLastWindowClosed(false);
  tavelo::setup::Program programa;
  QObject::connect(&programa, &tavelo::setup::Program::terminou, &app,
                   [](int codigo) { QCoreApplication::exit(codigo); });
  programa.Main();
  return app.exec();
}
