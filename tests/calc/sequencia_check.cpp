// The calculator in the message-sequence check: the program with its forms,
// playing or (in some sequences) authoring, whose end saves the lesson.
#include <QApplication>

#include "calc/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
#include "support/demo_lessons.h"
#include "support/sequence_check.h"

namespace tavelo::calc::test {
namespace {

using tavelo::test::Plano;

// The program with its forms; input boxes are answered empty and its end is
// only noted.
class ProgramaSequencia : public Program {
 public:
  ProgramaSequencia() : Program(RandomSource([] { return 0.5f; })) {}
  void caixaDeEntrada(const QString&, const QString&,
                      std::function<void(const std::optional<QString>&)> resposta) override {
    resposta(QString());
  }
  void encerraPrograma() override { ++fins; }
  int fins = 0;
};

class CalcEmSequencia : public tavelo::test::ProgramaEmSequencia {
 public:
  QStringList sementes() const override { return tavelo::test::textosDeAula(); }
  QString inicia(Plano& plano) override {
    p_ = std::make_unique<ProgramaSequencia>();
    // Authoring in some sequences: its end saves the lesson to the manager.
    const bool montagem = plano.ate(4) == 0;
    p_->inicia(QStringLiteral("/cfg:") + tavelo::test::configuracaoDemo() +
               (montagem ? QStringLiteral(" /MT:1") : QString()));
    return QString();
  }
  bool trata(qint32, quint32 codigo, const QString& texto) override {
    CalcCore& core = p_->core();
    // The hub's end keeps an author's unsaved edits; the author then ends
    // authoring and the end comes.
    const bool edicoes = codigo == MSG_ENCERRA && core.edicoesPendentes();
    const bool tomada = core.TrataWM_COPYDATA(codigo, texto);
    if (edicoes) {
      if (core.encerrado())
        problema_ = QStringLiteral("the calculator ended with the author's edits unsaved");
      else
        fimDaMontagem(core);
    }
    return tomada;
  }

  int lances() const override { return 6; }
  void lance(int qual, Plano& plano) override {
    CalcCore& core = p_->core();
    switch (qual) {
      case 0: plano.ate(2) ? core.Bt_Proxima_Click() : core.Bt_Anterior_Click(); break;
      case 1: plano.ate(2) ? core.CmdProxima_Click() : core.CmdAnterior_Click(); break;
      case 2: core.Bt_Fim_Click(); break;
      case 3: core.CmdFim_Click(); break;
      case 4: plano.ate(2) ? core.Bt_Confere_Click() : core.CmdConfere_Click(); break;
      default: core.Bt_Fechar_Click(); break;
    }
  }

  // "Fim da Montagem" answered "Sim": the lesson is saved. A lesson that cannot
  // be saved (a field the checks refuse, a manager that refuses it or is gone)
  // keeps the edits, and the author is told why; the author then answers "Não"
  // and the edits are dropped. Either way authoring ends, and so the program.
  void fimDaMontagem(CalcCore& core) {
    const QString pergunta = QStringLiteral("Deseja salvar as alterações?");
    int avisos = 0;
    MessageBoxHandler anterior = setMessageBoxHandler([&](const QString& texto, int estilo, const QString&) {
      if (texto != pergunta) ++avisos;
      return defaultAnswer(estilo);
    });
    core.Bt_Fim_Click();
    if (!core.encerrado() && core.edicoesPendentes()) {
      if (avisos == 0) problema_ = QStringLiteral("the author's save failed and nobody was told why");
      setMessageBoxHandler([&](const QString& texto, int estilo, const QString&) {
        return texto == pergunta ? vbNo : defaultAnswer(estilo);
      });
      core.Bt_Fim_Click();
    }
    setMessageBoxHandler(std::move(anterior));
  }

  bool encerrado() const override { return p_->core().encerrado(); }
  // Its own end and close buttons end it.
  bool encerraSozinho() const override { return true; }
  QString problemaDoFim() override { return problema_; }
  QString nome() const override { return QStringLiteral("the calculator"); }

 private:
  std::unique_ptr<ProgramaSequencia> p_;
  QString problema_;
};

}  // namespace
}  // namespace tavelo::calc::test

std::unique_ptr<tavelo::test::ProgramaEmSequencia> tavelo::test::programaEmSequencia() {
  return std::make_unique<tavelo::calc::test::CalcEmSequencia>();
}
