// The drawing editor as a machine whose data folder is a network share runs
// it: the program itself, with the filesystem-type seam reporting every folder
// as a network filesystem (the databases then use the rollback journal).
#include <QApplication>

#include "common/db/engine.h"
#include "common/sound/dispositivo_som_qt.h"
#include "common/ui/aplicacao.h"
#include "common/ui/printer_qt.h"
#include "common/util/cmdline.h"
#include "drawing/forms/program.h"

int main(int argc, char** argv) {
  tavelo::db::setFileSystemProbe([](const QString&) { return tavelo::db::FileSystemKind::Network; });
  tavelo::Aplicacao app(argc, argv);
  tavelo::preparaAplicacao(app);
  app.setQuitOnLastWindowClosed(false);
  tavelo::useQtSound();
  tavelo::usePrinter();
  const QString linha = tavelo::commandLineText(app.arguments());

  tavelo::drawing::Program programa;
  if (!programa.inicia(linha)) return 1;
  if (programa.encerrado()) return programa.recusado() ? 1 : 0;
  return app.exec();
}
