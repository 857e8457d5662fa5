// The book viewer: hidden until a hub sends a book, or shown at once in authoring mode.
#include <QApplication>

#include "books/f_livro.h"
#include "common/print/printer_qt.h"
#include "common/sound/dispositivo_som_qt.h"
#include "common/util/cmdline.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Vudero"));
  // The viewer ends when the hub or the user ends it, not when its window hides.
  app.setQuitOnLastWindowClosed(false);
  tavelo::useQtSound();
  tavelo::usePrinter();
  tavelo::vudero::F_Livro livro;
  livro.Main(tavelo::commandLineText(app.arguments()));
  return app.exec();
}
