// The book viewer: hidden until a hub sends a book, or shown at once in authoring mode.
#include <QApplication>

#include <cstdio>

#include "books/core/command_line.h"
#include "books/forms/program.h"
#include "common/sound/dispositivo_som_qt.h"
#include "common/ui/aplicacao.h"
#include "common/ui/printer_qt.h"
#include "common/util/cmdline.h"

int main(int argc, char** argv) {
  tavelo::Aplicacao app(argc, argv);
  tavelo::preparaAplicacao(app);
  app.setApplicationName(QStringLiteral("Vudero"));
  const QString linha = tavelo::commandLineText(app.arguments());
  // Without "/Hook:" no book can reach the hidden window, and without "/MT:"
  // it is never shown: such a viewer would wait for ever, so it ends.
  const tavelo::books::ViewerOptions opcoes = tavelo::books::LeParametros(linha);
  if (!opcoes.hook && !opcoes.authoring) {
    std::fputs("vudero: sem /Hook: nem /MT: nenhum livro pode chegar ao visualizador; o programa termina.\n",
               stderr);
    return 2;
  }
  // The viewer ends when the hub or the user ends it, not when its window hides.
  app.setQuitOnLastWindowClosed(false);
  tavelo::useQtSound();
  tavelo::usePrinter();
  tavelo::books::Program programa;
  programa.inicia(linha);
  // Ended by the session, it closes as its window does: the hub of the book
  // shown hears that it ended, and the viewer ends.
  app.fechaNoFimDaSessao([&programa] { programa.fimDaSessao(); });
  return app.exec();
}
