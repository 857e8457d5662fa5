#include "tests/calc/sequencia_check.h"

#include <QApplication>

#include <memory>

#include "calc/forms/programa.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
#include "support/demo_lessons.h"
#include "support/sequence_hub.h"

namespace tavelo::calc::test {
namespace {

using tavelo::test::HubSequencia;
using tavelo::test::Plano;

// The program with its forms; input boxes are answered empty and its end is
// only noted.
class ProgramaSequencia : public CalcPrograma {
 public:
  ProgramaSequencia() : CalcPrograma(RandomSource([] { return 0.5f; })) {}
  QString caixaDeEntrada(const QString&, const QString&) override { return QString(); }
  void encerraPrograma() override { ++fins; }
  int fins = 0;
};

}  // namespace

QString verificaSequencia(const std::uint8_t* dados, std::size_t tamanho) {
  static const bool semCaixas = [] {
    setMessageBoxHandler([](const QString&, int estilo, const QString&) { return defaultAnswer(estilo); });
    return true;
  }();
  (void)semCaixas;
  static const QStringList sementes = tavelo::test::textosDeAula();
  const QString cfg = tavelo::test::configuracaoDemo();

  Plano plano(dados, tamanho);
  std::unique_ptr<ProgramaSequencia> p;
  HubSequencia hub(
      [&](qint32, quint32 codigo, const QString& texto) { return p->core().TrataWM_COPYDATA(codigo, texto); },
      sementes);
  hub.usaPlano(&plano);
  p = std::make_unique<ProgramaSequencia>();
  // Authoring in some sequences: its end saves the lesson to the manager.
  const bool montagem = plano.ate(4) == 0;
  p->inicia(QStringLiteral("/cfg:") + cfg + (montagem ? QStringLiteral(" /MT:1") : QString()));
  CalcCore& core = p->core();

  int passos = 0;
  // A hub's 2071 answered from inside a send ends the calculator: nothing reaches it after.
  while (!plano.acabou() && passos++ < 48 && !core.encerrado()) {
    hub.garanteGancho();
    switch (plano.ate(13)) {
      case 0:
      case 1:
      case 2:
      case 3: {
        const quint32 codigo = tavelo::test::codigoDoPlano(plano);
        if (codigo == MSG_ENCERRA) break;  // the sequence's own end comes last
        hub.envia(codigo, tavelo::test::textoDoPlano(plano, sementes));
        break;
      }
      case 4: plano.ate(2) ? core.Bt_Proxima_Click() : core.Bt_Anterior_Click(); break;
      case 5: plano.ate(2) ? core.CmdProxima_Click() : core.CmdAnterior_Click(); break;
      case 6: core.Bt_Fim_Click(); break;
      case 7: core.CmdFim_Click(); break;
      case 8: plano.ate(2) ? core.Bt_Confere_Click() : core.CmdConfere_Click(); break;
      case 9: core.Bt_Fechar_Click(); break;
      case 10: hub.entregaAtrasada(); break;
      default: QApplication::processEvents(); break;
    }
    if (!hub.problemas().isEmpty()) return hub.problemas().first();
  }

  hub.esqueceAtrasadas();
  hub.usaPlano(nullptr);
  if (!core.encerrado()) {
    hub.garanteGancho();
    hub.envia(MSG_ENCERRA, QString());
    QApplication::processEvents();
    if (!core.encerrado()) return QStringLiteral("the calculator is still open after the hub's 2071");
  }
  if (!hub.problemas().isEmpty()) return hub.problemas().first();
  p.reset();
  QApplication::processEvents();
  return QString();
}

}  // namespace tavelo::calc::test
