#include "tests/drawing/sequencia_check.h"

#include <QApplication>
#include <QWidget>

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "drawing/editor/programa.h"
#include "support/demo_lessons.h"
#include "support/sequence_hub.h"

namespace tavelo::drawing::test {
namespace {

using tavelo::test::HubSequencia;
using tavelo::test::Plano;

// The editor's windows, reduced to what the program asks of them; prompts are
// answered by the plan, dialogs are not opened.
class TelaSequencia : public TelaEditor {
 public:
  explicit TelaSequencia(ProgramaDesenho& p) : p_(p) { janela_.setWindowTitle(caption::DrawingEditor); }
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
  void processaEventos() override { QApplication::processEvents(); }
  void limpaAreaTransferencia() override {}
  QString areaTransferencia() override { return QString(); }
  QString perguntaTexto(const QString&, const QString&) override { return resposta; }
  void abreDialogoArquivo(bool) override {}
  void abreDialogoAluno() override {}
  void estadoSom(bool) override {}

  bool visivel = false;
  bool fechada = false;
  QString resposta;

 private:
  ProgramaDesenho& p_;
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

}  // namespace

QString verificaSequencia(const std::uint8_t* dados, std::size_t tamanho) {
  static const bool semCaixas = [] {
    setMessageBoxHandler([](const QString&, int estilo, const QString&) { return defaultAnswer(estilo); });
    return true;
  }();
  (void)semCaixas;
  static const QStringList sementes = linhasDeDesenho();
  const QString cfg = tavelo::test::configuracaoDemo();

  Plano plano(dados, tamanho);
  ProgramaDesenho programa;
  TelaSequencia tela(programa);
  HubSequencia hub([&](qint32 de, quint32 codigo,
                       const QString& texto) { return programa.TrataWM_COPYDATA(de, codigo, texto); },
                   sementes);
  hub.usaPlano(&plano);
  bool encerrado = false;
  programa.encerraPrograma = [&encerrado] { encerrado = true; };
  if (!programa.inicia(QStringLiteral("/cfg:") + cfg + QStringLiteral(" /HOOK:")))
    return QStringLiteral("the editor did not start on the demo's installation");
  programa.setTela(&tela);
  programa.iniciaEnganchado();

  int passos = 0;
  // A hub's 2071 answered from inside a send ends the editor: nothing reaches it after.
  while (!plano.acabou() && passos++ < 48 && !tela.fechada) {
    hub.garanteGancho();
    switch (plano.ate(9)) {
      case 0:
      case 1:
      case 2:
      case 3: {
        const quint32 codigo = tavelo::test::codigoDoPlano(plano);
        if (codigo == MSG_ENCERRA) break;  // the sequence's own end comes last
        hub.envia(codigo, tavelo::test::textoDoPlano(plano, sementes));
        break;
      }
      case 4: programa.Bt_Proxima_Click(); break;
      case 5: programa.Bt_Anterior_Click(); break;
      case 6: programa.Encerra_Aula(); break;
      case 7: hub.entregaAtrasada(); break;
      default: QApplication::processEvents(); break;
    }
    if (encerrado || (tela.fechada && hub.encerramentos() == 0))
      return QStringLiteral("a hooked editor ended without the hub's 2071");
  }

  hub.esqueceAtrasadas();
  hub.usaPlano(nullptr);
  if (!tela.fechada) {
    hub.garanteGancho();
    hub.envia(MSG_ENCERRA, QString());
  }
  if (!tela.fechada || tela.visivel) return QStringLiteral("the editor is still open after the hub's 2071");
  return QString();
}

}  // namespace tavelo::drawing::test
