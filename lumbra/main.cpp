// The figure and sound picker: started by the authoring screens with the
// configuration file as its one argument; leaves the chosen figure's or
// sound's answer on the clipboard and ends.
#include <QApplication>

#include "common/config/tavelo_ruvo.h"
#include "common/sound/dispositivo_som_qt.h"
#include "common/ui/aplicacao.h"
#include "common/ui/instalacao.h"
#include "common/util/cmdline.h"
#include "common/util/picker_answer.h"
#include "lumbra/f_lumbra.h"

int main(int argc, char** argv) {
  using namespace tavelo;
  seletor::preferX11();
  QApplication app(argc, argv);
  instalaFormularios();
  carregaTraducaoQt(app);
  const QStringList args = app.arguments().mid(1);
  if (args.value(0) == seletor::ArgumentoGuarda) return seletor::guardaResposta(args.value(1));
  app.setQuitOnLastWindowClosed(false);
  useQtSound();
  // A path with blanks reaches us cut into words: the line is one path.
  Tavelo_Ruvo cfg;
  const QString arquivo = args.join(QLatin1Char(' ')).trimmed();
  if (!arquivo.isEmpty()) cfg.Init(arquivo);
  lumbra::F_Lumbra janela(lumbra::catalogoMidia(cfg), [&cfg] { return lumbra::leCodigos(cfg); });
  QObject::connect(&janela, &lumbra::F_Lumbra::respondido, &app, [&janela](const QString& resposta) {
    // The window goes once the answer is settled: a caller's read while the
    // keeper takes the clipboard over could find it empty.
    janela.setEnabled(false);
    seletor::entregaResposta(resposta, [&janela](bool guardada) {
      janela.hide();
      if (guardada)
        QCoreApplication::quit();
      else
        seletor::continuaGuardando();  // held by this process, under the keeper's rules
    });
  });
  QObject::connect(&janela, &lumbra::F_Lumbra::cancelado, &app, [] {
    seletor::respostaVazia();
    QCoreApplication::quit();
  });
  janela.show();
  janela.raise();
  janela.activateWindow();
  return app.exec();
}
