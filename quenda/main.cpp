// The file picker: started by the drawing editor with the configuration file
// as its one argument; leaves the chosen file's answer on the clipboard, or
// an empty clipboard when the dialog is cancelled, and ends.
#include <QApplication>
#include <QFileDialog>
#include <QPointer>

#include <functional>

#include "common/config/tavelo_ruvo.h"
#include "common/ui/aplicacao.h"
#include "common/ui/instalacao.h"
#include "common/util/picker_answer.h"
#include "quenda/seletor_arquivos.h"

namespace {

// The dialog closes once the chosen file's answer is settled (held by a keeper,
// or by this process): a caller's read meanwhile finds the answer whole.
class Dialogo : public QFileDialog {
 public:
  // Hands the chosen file's answer over and calls its continuation once it is settled.
  std::function<void(const QString& arquivo, std::function<void()> fecha)> aoEscolher;
  // No answer went: the dialog takes a choice again.
  void volta() {
    escolhido_ = false;
    setEnabled(true);
  }

 protected:
  void done(int resultado) override {
    if (resultado == Accepted && !selectedFiles().isEmpty() && aoEscolher) {
      if (escolhido_) return;  // a second Open while the first is handed over
      escolhido_ = true;
      setEnabled(false);
      aoEscolher(selectedFiles().first(), [self = QPointer<Dialogo>(this), resultado] {
        if (self) self->QFileDialog::done(resultado);
      });
      return;
    }
    QFileDialog::done(resultado);
  }

 private:
  bool escolhido_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tavelo;
  seletor::preferX11();
  QApplication app(argc, argv);
  instalaFormularios();
  carregaTraducaoQt(app);
  const QStringList args = app.arguments().mid(1);
  if (args.value(0) == seletor::ArgumentoGuarda) return seletor::guardaResposta(args.value(1));
  // The window that started us, asked before ours takes the focus.
  const QRect chamador = seletor::janelaQueChamou();
  app.setQuitOnLastWindowClosed(false);
  Tavelo_Ruvo cfg;
  const QString arquivo = args.join(QLatin1Char(' ')).trimmed();
  if (!arquivo.isEmpty()) cfg.Init(arquivo);
  Dialogo dialogo;
  quenda::preparaDialogo(dialogo, quenda::pastasDoSeletor(cfg));
  quenda::colocaAoLado(dialogo, chamador);
  bool respondido = false;
  bool guardada = false;
  dialogo.aoEscolher = [&](const QString& escolha, std::function<void()> fecha) {
    // The codes as stored now; a read that fails gives no answer and says why,
    // and the dialog takes a choice again.
    const std::optional<QString> resposta =
        quenda::respostaLida(escolha, [&cfg] { return media::leCodigos(cfg); });
    if (!resposta) {
      dialogo.volta();
      return;
    }
    seletor::entregaResposta(*resposta, [&, fecha](bool pelaGuarda) {
      respondido = true;
      guardada = pelaGuarda;
      fecha();
    });
  };
  QObject::connect(&dialogo, &QDialog::finished, &app, [&](int resultado) {
    if (resultado != QDialog::Accepted || !respondido) {
      seletor::respostaVazia();
      QCoreApplication::quit();
    } else if (guardada) {
      QCoreApplication::quit();
    } else {
      seletor::continuaGuardando();  // held by this process, under the keeper's rules
    }
  });
  dialogo.open();
  return app.exec();
}
