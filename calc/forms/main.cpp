// The calculator: started hidden by a hub, it waits for a lesson by message.
#include <QApplication>

#include "calc/forms/program.h"
#include "common/ui/aplicacao.h"
#include "common/util/cmdline.h"

int main(int argc, char** argv) {
  tavelo::Aplicacao app(argc, argv);
  tavelo::preparaAplicacao(app);
  QApplication::setApplicationName(QStringLiteral("Calculadora"));
  // The program ends when its close sequence says so, not when a window closes.
  QApplication::setQuitOnLastWindowClosed(false);
  tavelo::calc::Program programa;
  programa.inicia(tavelo::commandLineText(QApplication::arguments()));
  // Ended by the session, it closes as its window does and tells the lesson's
  // hub that the lesson ended, then ends.
  app.fechaNoFimDaSessao([&programa] { programa.core().fimDaSessao(); });
  return app.exec();
}
