// setup: installs the suite's folder, launchers and missing figures from the
// installation disc. It takes no command line; see setup_core.h for where it
// finds the disc and where it installs.
#include <QApplication>
#include <QTimer>

#include "common/ui/aplicacao.h"
#include "setup/forms/f_install.h"

int main(int argc, char** argv) {
  tavelo::Aplicacao app(argc, argv);
  tavelo::preparaAplicacao(app);
  QApplication::setApplicationName(QStringLiteral("SetUp"));
  // The form closes itself at the end; the program ends with the start-up's result.
  QApplication::setQuitOnLastWindowClosed(false);
  tavelo::setup::FInstall form;
  QObject::connect(&form, &tavelo::setup::FInstall::terminou, &app,
                   [](int codigo) { QCoreApplication::exit(codigo); });
  QTimer::singleShot(0, &form, [&form] { form.Form_Load(); });
  return app.exec();
}
