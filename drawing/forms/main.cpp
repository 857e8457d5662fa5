// The drawing editor: authoring (MT), execution of a hub's drawing lessons
// (HOOK), and the pupil's free drawing (USER).
#include <QApplication>

#include "common/sound/dispositivo_som_qt.h"
#include "common/ui/aplicacao.h"
#include "common/ui/printer_qt.h"
#include "common/util/cmdline.h"
#include "drawing/forms/program.h"

int main(int argc, char** argv) {
  tavelo::Aplicacao app(argc, argv);
  tavelo::preparaAplicacao(app);
  app.setQuitOnLastWindowClosed(false);
  tavelo::useQtSound();
  tavelo::usePrinter();
  const QString linha = tavelo::commandLineText(app.arguments());

  tavelo::drawing::Program programa;
  if (!programa.inicia(linha)) return 1;
  if (programa.encerrado()) return programa.recusado() ? 1 : 0;
  // Ended by the session, it closes as its window does (the question, the
  // marks, the pupil's drawing, the hub told) and then ends, hooked or not.
  app.fechaNoFimDaSessao([&programa] { programa.fimDaSessao(); });
  return app.exec();
}
