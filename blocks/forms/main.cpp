// zududo: the block runner. A teacher picks a month, a discipline and a script;
// its lessons run one after the other in the lesson programs, and the pupil's
// answers go to the answer log.
#include <QApplication>

#include "blocks/forms/program.h"
#include "common/ui/aplicacao.h"
#include "common/ui/printer_qt.h"
#include "common/util/cmdline.h"

int main(int argc, char** argv) {
  tavelo::Aplicacao app(argc, argv);
  tavelo::preparaAplicacao(app);
  QApplication::setApplicationName(QStringLiteral("Zududo"));
  // The program ends through its main screen only: the script window hides.
  QApplication::setQuitOnLastWindowClosed(false);
  // The report prints through the printer (its dialog), or to a PDF where none exists.
  tavelo::usePrinter();
  tavelo::blocks::Program programa;
  if (!programa.Main(tavelo::commandLineText(QApplication::arguments()))) return 0;
  // Ended by the session, it closes as its main screen does: the running
  // script's answers are logged (or kept) once its player's last report is in.
  app.fechaNoFimDaSessao([&programa] { programa.fechaPrincipal(); });
  return app.exec();
}
