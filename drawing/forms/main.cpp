// The drawing editor: authoring (MT), execution of a hub's drawing lessons
// (HOOK), and the pupil's free drawing (USER).
#include <QApplication>

#include "common/sound/dispositivo_som_qt.h"
#include "common/transport/mod_kestal.h"
#include "common/ui/aplicacao.h"
#include "common/ui/printer_qt.h"
#include "common/util/cmdline.h"
#include "drawing/core/drawing_core.h"
#include "drawing/forms/feditor.h"

int main(int argc, char** argv) {
  tavelo::Aplicacao app(argc, argv);
  tavelo::preparaAplicacao(app);
  app.setQuitOnLastWindowClosed(false);
  tavelo::useQtSound();
  tavelo::usePrinter();
  const QString linha = tavelo::commandLineText(app.arguments());

  tavelo::drawing::DrawingCore programa;
  if (!programa.inicia(linha)) return 1;
  tavelo::drawing::FEditor editor(programa);
  programa.setTela(&editor);
  // An end asked for before the event loop runs is kept for it.
  bool fim = false;
  programa.encerraPrograma = [&fim] {
    fim = true;
    QCoreApplication::exit(0);
  };

  // The start is the program's first handler, run now (nothing else has run):
  // a message that comes meanwhile, through a box the start shows, waits for it.
  programa.gate().run([&programa, &editor, &linha] {
    if (programa.estado().Enganchado) {
      tavelo::ModKestal::Hook(&editor, [&programa](qint32 wParam, quint32 codigo, const QString& texto) {
        return programa.TrataWM_COPYDATA(wParam, codigo, texto);
      });
      programa.iniciaEnganchado();
    } else {
      programa.Inicia_Editor(linha);
    }
  });
  return fim ? 0 : app.exec();
}
