// The file picker: started by the drawing editor with the configuration file
// as its one argument; leaves the chosen file's answer on the clipboard, or
// an empty clipboard when the dialog is cancelled, and ends.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>

#include "common/config/tavelo_ruvo.h"
#include "common/util/picker_answer.h"
#include "quenda/seletor_arquivos.h"

int main(int argc, char** argv) {
  using namespace tavelo;
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.value(0) == seletor::ArgumentoGuarda) return seletor::guardaResposta(args.value(1));
  Tavelo_Ruvo cfg;
  const QString arquivo = args.join(QLatin1Char(' ')).trimmed();
  if (!arquivo.isEmpty()) cfg.Init(arquivo);
  QFileDialog dialogo;
  quenda::preparaDialogo(dialogo, quenda::pastasDoSeletor(cfg));
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
    seletor::respostaVazia();
    return 0;
  }
  const QString resposta = quenda::respostaDoArquivo(dialogo.selectedFiles().first(), lumbra::leCodigos(cfg));
  if (seletor::entregaResposta(resposta)) return 0;
  // Held by this process only: it serves the answer until another program owns the clipboard.
  QClipboard* area = QGuiApplication::clipboard();
  if (!area->ownsClipboard()) return 0;
  app.setQuitOnLastWindowClosed(false);
  QObject::connect(area, &QClipboard::changed, &app, [area](QClipboard::Mode modo) {
    if (modo == QClipboard::Clipboard && !area->ownsClipboard()) QCoreApplication::quit();
  });
  return app.exec();
}
