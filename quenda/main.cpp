// The file picker: started by the drawing editor with the configuration file
// as its one argument; leaves the chosen file's answer on the clipboard, or
// an empty clipboard when the dialog is cancelled, and ends.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>

#include <functional>

#include "common/config/tavelo_ruvo.h"
#include "common/ui/instalacao.h"
#include "common/util/picker_answer.h"
#include "quenda/seletor_arquivos.h"

namespace {

// The dialog closes once the chosen file's answer is settled: a caller's read
// while the keeper takes the clipboard over could find it empty.
class Dialogo : public QFileDialog {
 public:
  std::function<void(const QString&)> aoEscolher;

 protected:
  void done(int resultado) override {
    if (resultado == Accepted && !selectedFiles().isEmpty() && aoEscolher && !escolhido_) {
      escolhido_ = true;
      setEnabled(false);
      aoEscolher(selectedFiles().first());
    }
    QFileDialog::done(resultado);
  }

 private:
  bool escolhido_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tavelo;
  QApplication app(argc, argv);
  instalaFormularios();
  const QStringList args = app.arguments().mid(1);
  if (args.value(0) == seletor::ArgumentoGuarda) return seletor::guardaResposta(args.value(1));
  Tavelo_Ruvo cfg;
  const QString arquivo = args.join(QLatin1Char(' ')).trimmed();
  if (!arquivo.isEmpty()) cfg.Init(arquivo);
  Dialogo dialogo;
  quenda::preparaDialogo(dialogo, quenda::pastasDoSeletor(cfg));
  bool respondido = false;
  bool guardada = false;
  dialogo.aoEscolher = [&](const QString& escolha) {
    respondido = true;
    guardada = seletor::entregaResposta(quenda::respostaDoArquivo(escolha, midia::leCodigos(cfg)));
  };
  if (dialogo.exec() != QDialog::Accepted || !respondido) {
    seletor::respostaVazia();
    return 0;
  }
  if (guardada) return 0;
  // Held by this process only: it serves the answer until another program owns the clipboard.
  QClipboard* area = QGuiApplication::clipboard();
  if (!area->ownsClipboard()) return 0;
  app.setQuitOnLastWindowClosed(false);
  QObject::connect(area, &QClipboard::changed, &app, [area](QClipboard::Mode modo) {
    if (modo == QClipboard::Clipboard && !area->ownsClipboard()) QCoreApplication::quit();
  });
  return app.exec();
}
