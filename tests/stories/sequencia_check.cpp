#include "tests/stories/sequencia_check.h"

#include <QApplication>
#include <QTimer>

#include <memory>

#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
#include "stories/fp.h"
#include "support/demo_lessons.h"
#include "support/sequence_hub.h"

namespace tavelo::frel::test {

using tavelo::test::HubSequencia;
using tavelo::test::Plano;

QString verificaSequencia(const std::uint8_t* dados, std::size_t tamanho) {
  static const bool semCaixas = [] {
    setMessageBoxHandler([](const QString&, int estilo, const QString&) { return defaultAnswer(estilo); });
    return true;
  }();
  (void)semCaixas;
  static const QStringList sementes = tavelo::test::textosDeAula();
  const QString cfg = tavelo::test::configuracaoDemo();

  Plano plano(dados, tamanho);
  std::unique_ptr<FP> quadro;
  HubSequencia hub([&](qint32 de, quint32 codigo,
                       const QString& texto) { return quadro->TrataWM_COPYDATA(de, codigo, texto); },
                   sementes);
  hub.usaPlano(&plano);
  quadro = std::make_unique<FP>();
  quadro->Main(QStringLiteral("/cfg:") + cfg);

  int passos = 0;
  // A hub's 2071 answered from inside a send ends the board: nothing reaches it after.
  while (!plano.acabou() && passos++ < 48 && !quadro->Encerrando()) {
    hub.garanteGancho();
    switch (plano.ate(10)) {
      case 0:
      case 1:
      case 2:
      case 3: {
        const quint32 codigo = tavelo::test::codigoDoPlano(plano);
        if (codigo == MSG_ENCERRA) break;  // the sequence's own end comes last
        hub.envia(codigo, tavelo::test::textoDoPlano(plano, sementes));
        break;
      }
      case 4: quadro->Operacao_Click(plano.ate(3)); break;
      case 5: quadro->CmdBaralho_Click(); break;
      case 6: quadro->Timer_Timer(); break;
      case 7: hub.entregaAtrasada(); break;
      default: QApplication::processEvents(); break;
    }
    if (quadro->Encerrando() && hub.encerramentos() == 0)
      return QStringLiteral("the story board ended without the hub's 2071");
  }

  hub.esqueceAtrasadas();
  hub.usaPlano(nullptr);
  if (!quadro->Encerrando()) {
    hub.garanteGancho();
    hub.envia(MSG_ENCERRA, QString());
  }
  QApplication::processEvents();
  if (!quadro->Encerrando() || quadro->isVisible())
    return QStringLiteral("the story board is still open after the hub's 2071");
  quadro.reset();
  QApplication::processEvents();
  return QString();
}

}  // namespace tavelo::frel::test
