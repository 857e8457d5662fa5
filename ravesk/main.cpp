// The outline tool: started and waited for by the authoring screens with the
// background picture's file as its one argument; leaves the outline's points
// on the clipboard (nothing on Cancel) and ends. An outline that nothing could
// take over is said, and the window stays for another try.
#include <QApplication>

#include "common/ui/aplicacao.h"
#include "common/ui/instalacao.h"
#include "common/util/msgbox.h"
#include "common/util/picker_answer.h"
#include "ravesk/f_ravesk.h"

int main(int argc, char** argv) {
  using namespace tavelo;
  seletor::preferX11();
  QApplication app(argc, argv);
  instalaFormularios();
  carregaTraducaoQt(app);
  const QStringList args = app.arguments().mid(1);
  if (args.value(0) == seletor::ArgumentoGuarda) return seletor::guardaResposta(args.value(1));
  app.setQuitOnLastWindowClosed(false);
  // A path with blanks reaches us cut into words: the line is one path.
  ravesk::F_Ravesk janela(ravesk::figuraDeFundo(args.join(QLatin1Char(' ')).trimmed()));
  // The caller reads the clipboard once this process has ended: the answer is
  // handed to a keeper where the platform needs one.
  QObject::connect(&janela, &ravesk::F_Ravesk::respondido, &app, [&janela](const QString& resposta) {
    if (resposta.isEmpty()) {
      janela.hide();
      seletor::respostaVazia();
      QCoreApplication::quit();
      return;
    }
    janela.setEnabled(false);
    seletor::entregaResposta(resposta, [&janela](bool guardada) {
      if (guardada) {
        janela.hide();
        QCoreApplication::quit();
        return;
      }
      // Nothing outlives this process to hold the outline: ending would lose it
      // without a word. The window stays, with its points, to try again or
      // cancel. The box is a nested wait: this program takes no messages of
      // other programs, and the box is modal over its window.
      janela.setEnabled(true);
      MsgBox(QStringLiteral(
                 "O contorno não pôde ser entregue ao programa que chamou o Ravesk. Os pontos continuam "
                 "na tela: tente de novo com Enter ou cancele com Esc."),
             vbExclamation);
      janela.retoma();
    });
  });
  QObject::connect(&janela, &ravesk::F_Ravesk::cancelado, &app, [] {
    seletor::respostaVazia();
    QCoreApplication::quit();
  });
  janela.show();
  janela.raise();
  janela.activateWindow();
  return app.exec();
}
