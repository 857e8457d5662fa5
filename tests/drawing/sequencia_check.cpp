// The drawing editor in the message-sequence check: the program hooked to the
// hub, with its windows reduced to what the program asks of them.
#include <QApplication>
#include <QWidget>

#include "common/transport/hub.h"
#include "common/transport/mod_kestal.h"
#include "common/util/games.h"
#include "drawing/core/drawing_core.h"
#include "support/demo_lessons.h"
#include "support/sequence_check.h"

namespace tavelo::drawing::test {
namespace {

using tavelo::test::Plano;

// The editor's windows, reduced to what the program asks of them; prompts are
// answered by the plan, dialogs are not opened.
class TelaSequencia : public TelaEditor {
 public:
  explicit TelaSequencia(DrawingCore& p) : p_(p) { janela_.setWindowTitle(caption::DrawingEditor); }
  qint32 janela() override { return ModKestal::handleOf(&janela_); }
  void IniciaAula() override {
    p_.objetos().Apaga();
    p_.objetos().Carrega_Vetor(p_.estado().ModoTexto);
    visivel = true;
  }
  void esconde() override { visivel = false; }
  void fecha() override {
    visivel = false;
    fechada = true;
  }
  void Atualiza_Progresso(const QString&) override {}
  void Avanca_Progresso(int) override {}
  void fechaProgresso() override {}
  void botaoJogos(const QString&, const QString&, bool) override {}
  void limpaAreaTransferencia() override {}
  QString areaTransferencia() override { return QString(); }
  // The name box: left empty (a refusal) unless the pupil names her drawing,
  // each time with a name of its own.
  void perguntaTexto(const QString&, const QString&, std::function<void(const QString&)> r) override {
    if (!nomeia) {
      ++recusas;
      return r(QString());
    }
    static int nomes = 0;
    ultimoNome = QStringLiteral("Desenho da aluna %1").arg(++nomes);
    r(ultimoNome);
  }
  void abreDialogoArquivo(bool, std::function<void(bool)> fim) override {
    if (fim) fim(false);
  }
  void abreDialogoAluno() override {}
  bool dialogoAberto() override { return false; }
  void terminaDialogos() override {}
  void estadoSom(bool) override {}
  void avisaHubPronto() override {
    if (const qint32 hub = ModKestal::findHub(); hub != 0)
      ModKestal::SendCopyData(hub, janela(), MSG_DADOS_JOGO, QString());
  }
  bool enviaHub(quint32 codigo) override { return sendToHub(janela(), codigo, QString()); }
  bool abreJogo(const QString& arquivo, const QString& pasta) override {
    return Abre_Jogo(arquivo, ModKestal::widgetOf(janela()), pasta);
  }

  bool visivel = false;
  bool fechada = false;
  bool nomeia = false;
  int recusas = 0;
  QString ultimoNome;

 private:
  DrawingCore& p_;
  QWidget janela_;
};

// The lines a hub sends the editor: a lesson code and the pupil.
QStringList linhasDeDesenho() {
  QStringList out{QStringLiteral("9101 /al:9001 "), QStringLiteral("9101 /al:0 "), QStringLiteral("9101"),
                  QStringLiteral("0 /al:9001"), QStringLiteral("-9101 /al:-1")};
  for (const tavelo::test::AulaDemo& a : tavelo::test::aulasDemo())
    out << QStringLiteral("%1 /al:9001 ").arg(a.codigo);
  return out;
}

class DesenhoEmSequencia : public tavelo::test::ProgramaEmSequencia {
 public:
  QStringList sementes() const override { return linhasDeDesenho(); }
  QString inicia(Plano&) override {
    programa_ = std::make_unique<DrawingCore>();
    tela_ = std::make_unique<TelaSequencia>(*programa_);
    programa_->encerraPrograma = [this] { encerrouSozinho_ = true; };
    if (!programa_->inicia(QStringLiteral("/cfg:") + tavelo::test::configuracaoDemo() +
                           QStringLiteral(" /HOOK:")))
      return QStringLiteral("the editor did not start on the demo's installation");
    programa_->setTela(tela_.get());
    programa_->iniciaEnganchado();
    return QString();
  }
  bool trata(qint32 de, quint32 codigo, const QString& texto) override {
    const bool tomada = programa_->TrataWM_COPYDATA(de, codigo, texto);
    fechaSeDeixado();
    return tomada;
  }

  int lances() const override { return 3; }
  void lance(int qual, Plano&) override {
    switch (qual) {
      case 0: programa_->Bt_Proxima_Click(); break;
      case 1: programa_->Bt_Anterior_Click(); break;
      default: programa_->Encerra_Aula(); break;
    }
  }
  int esperas() const override { return 1; }

  // Hooked, the editor closes its window and leaves the process to the hub;
  // left alone by the hub's end, it ends at the pupil's close.
  bool encerrado() const override { return tela_->fechada || (deixado_ && encerrouSozinho_); }
  QString problemaDoPasso(const tavelo::test::HubSequencia&) override {
    fechaSeDeixado();
    if (!problema_.isEmpty()) return problema_;
    if (encerrouSozinho_ && !deixado_) return QStringLiteral("a hooked editor ended without the hub's 2071");
    return QString();
  }
  QString problemaDoFim() override {
    if (!problema_.isEmpty()) return problema_;
    if (tela_->visivel && !deixado_) return QStringLiteral("the editor is still shown after the hub's 2071");
    return QString();
  }
  QString nome() const override { return QStringLiteral("the editor"); }

 private:
  // The hub's end over a drawing whose save the pupil refused (its name left
  // empty, with marks on a lesson line that named none) keeps it open in an
  // editor that goes on alone. Only a refusal keeps it; the pupil then closes
  // the window and names her drawing when asked: it is stored, and the
  // editor ends.
  void fechaSeDeixado() {
    if (deixado_ || tela_->fechada || !programa_->estado().Avulso || programa_->gate().busy()) return;
    deixado_ = true;
    if (tela_->recusas == 0) {
      problema_ = QStringLiteral("the editor went on alone after the hub's 2071 with nothing refused");
      return;
    }
    const qint32 aluno = qint32(programa_->estado().CodigoAluno);
    tela_->nomeia = true;
    programa_->Form_QueryUnload();
    if (!encerrouSozinho_) {
      problema_ = QStringLiteral("the editor the hub's 2071 left alone did not end at the pupil's close");
      return;
    }
    if (aluno <= 0) return;
    const db::Lido<qint32> guardado = programa_->bancos().codigoDoDesenho(aluno, tela_->ultimoNome);
    if (!guardado || *guardado <= 0)
      problema_ = QStringLiteral("the drawing named at the pupil's close was not stored");
  }

  std::unique_ptr<DrawingCore> programa_;
  // Closed before the program, as the program's windows are.
  std::unique_ptr<TelaSequencia> tela_;
  bool encerrouSozinho_ = false;
  bool deixado_ = false;  // the hub's 2071 left the editor alone
  QString problema_;
};

}  // namespace
}  // namespace tavelo::drawing::test

std::unique_ptr<tavelo::test::ProgramaEmSequencia> tavelo::test::programaEmSequencia() {
  return std::make_unique<tavelo::drawing::test::DesenhoEmSequencia>();
}
