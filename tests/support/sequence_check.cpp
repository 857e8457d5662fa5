/*
 * Runs one byte sequence through a lesson program and returns the first problem found, or an empty
 * string. It builds the program and an in-process hub, and the plan's bytes then pick, step by
 * step, a hub message, a move, a delayed answer or a wait for events. After each step it checks
 * the hub, the program's end and the program's own step check. It finishes by sending the hub's
 * 2071 to a program still open and requiring it to be closed.
 */
#include "support/sequence_check.h"

#include <QApplication>

#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"

namespace tavelo::test {

void ProgramaEmSequencia::espera(Plano&) { QApplication::processEvents(); }

QString verificaSequencia(const std::uint8_t* dados, std::size_t tamanho) {
  // Installed once per process: every message box gets its style's default answer, so a box never
  // stops a sequence.
  static const bool semCaixas = [] {
    setMessageBoxHandler([](const QString&, int estilo, const QString&) { return defaultAnswer(estilo); });
    return true;
  }();
  (void)semCaixas;
  // The seeds come from a program built only to read them, once for all sequences.
  static const QStringList sementes = programaEmSequencia()->sementes();

  Plano plano(dados, tamanho);
  std::unique_ptr<ProgramaEmSequencia> programa = programaEmSequencia();
  HubSequencia hub(
      [&](qint32 de, quint32 codigo, const QString& texto) { return programa->trata(de, codigo, texto); },
      sementes);
  // Without the plan during the start, the hub's answers to the start take no bytes from it.
  if (programa->planoNaPartida()) hub.usaPlano(&plano);
  QString problema = programa->inicia(plano);
  if (!problema.isEmpty()) return problema;
  hub.usaPlano(&plano);

  const int lances = programa->lances();
  int passos = 0;
  // A hub's 2071 answered from inside a send ends the program: nothing reaches it after.
  while (!plano.acabou() && passos++ < programa->passosMaximos() && !programa->encerrado()) {
    hub.garanteGancho();
    // With 3 moves and 2 waits this is ate(10): 0-3 send a hub message, 4-6 make a move, 7
    // delivers a delayed answer, 8-9 let events run.
    const int escolha = plano.ate(4 + lances + 1 + programa->esperas());
    if (escolha < 4) {
      const quint32 codigo = codigoDoPlano(plano);
      // The sequence's own end comes last.
      if (codigo != MSG_ENCERRA) hub.envia(codigo, textoDoPlano(plano, sementes));
    } else if (escolha < 4 + lances) {
      programa->lance(escolha - 4, plano);
    } else if (escolha == 4 + lances) {
      hub.entregaAtrasada();
    } else {
      programa->espera(plano);
    }
    if (!hub.problemas().isEmpty()) return hub.problemas().first();
    if (programa->encerrado() && !programa->encerraSozinho() && hub.encerramentos() == 0)
      return programa->nome() + QStringLiteral(" ended without the hub's 2071");
    problema = programa->problemaDoPasso(hub);
    if (!problema.isEmpty()) return problema;
  }

  // The hub's end: whatever came before, the program ends.
  hub.esqueceAtrasadas();
  // With no plan, any answer that the closing messages provoke is not delivered.
  hub.usaPlano(nullptr);
  if (!programa->encerrado()) {
    hub.garanteGancho();
    hub.envia(MSG_ENCERRA, QString());
  }
  QApplication::processEvents();
  if (!programa->encerrado()) return programa->nome() + QStringLiteral(" is still open after the hub's 2071");
  problema = programa->problemaDoFim();
  if (!problema.isEmpty()) return problema;
  if (!hub.problemas().isEmpty()) return hub.problemas().first();
  // The program is destroyed before the hub, and events run again so that its deferred work ends
  // within this sequence.
  programa.reset();
  QApplication::processEvents();
  return QString();
}

}  // namespace tavelo::test
