#include "tests/books/sequencia_check.h"

#include <QApplication>

#include <memory>

#include "books/f_livro.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
#include "support/demo_lessons.h"
#include "support/sequence_hub.h"

namespace tavelo::vudero::test {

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
  std::unique_ptr<F_Livro> livro;
  HubSequencia hub([&](qint32 de, quint32 codigo,
                       const QString& texto) { return livro->TrataWM_COPYDATA(de, codigo, texto); },
                   sementes);
  hub.usaPlano(&plano);
  int encerrado = 0;
  livro = std::make_unique<F_Livro>();
  livro->onEnd = [&encerrado] { ++encerrado; };
  livro->InputBox = [](const QString&, const QString&, const QString&) { return QString(); };
  livro->Main(QStringLiteral("/cfg:") + cfg + QStringLiteral(" /Hook:"));

  int passos = 0;
  // A hub's 2071 answered from inside a send ends the viewer: nothing reaches it after.
  while (!plano.acabou() && passos++ < 48 && encerrado == 0) {
    hub.garanteGancho();
    switch (plano.ate(11)) {
      case 0:
      case 1:
      case 2:
      case 3: {
        const quint32 codigo = tavelo::test::codigoDoPlano(plano);
        if (codigo == MSG_ENCERRA) break;  // the sequence's own end comes last
        hub.envia(codigo, tavelo::test::textoDoPlano(plano, sementes));
        break;
      }
      case 4: livro->Operacao_Click(plano.ate(3)); break;
      case 5: plano.ate(2) ? livro->BFrente_Click() : livro->BAtras_Click(); break;
      case 6: plano.ate(2) ? livro->CmdUltimo_Click() : livro->CmdPrimeiro_Click(); break;
      case 7: livro->CmdAnima_Click(plano.ate(4)); break;
      case 8: hub.entregaAtrasada(); break;
      default: QApplication::processEvents(); break;
    }
    if (encerrado && hub.encerramentos() == 0)
      return QStringLiteral("the viewer ended without the hub's 2071");
  }

  hub.esqueceAtrasadas();
  hub.usaPlano(nullptr);
  if (encerrado == 0) {
    hub.garanteGancho();
    hub.envia(MSG_ENCERRA, QString());
  }
  QApplication::processEvents();
  if (encerrado != 1) return QStringLiteral("the viewer did not end once on the hub's 2071");
  if (livro->isVisible()) return QStringLiteral("the viewer is still shown after the hub's 2071");
  livro.reset();
  QApplication::processEvents();
  return QString();
}

}  // namespace tavelo::vudero::test
