/*
 * Turns an action text of semicolon-separated KEY=value items into steps and runs them.
 * actionSteps parses the text, and Executa_Acoes plays each sound step through the core's services
 * and animates each frame step with its wait. Keys match after trimming and upper-casing, and
 * TEMPO only changes the wait of the animation steps that follow it.
 */
#include "player/core/answers/acoes.h"

#include <QStringList>

#include "player/core/answers/config_retorno.h"
#include "player/core/player_core.h"

namespace tavelo::player {

QList<ActionStep> actionSteps(const QString& texto) {
  QList<ActionStep> passos;
  int espera = 0;
  for (const QString& item : texto.split(QLatin1Char(';'))) {
    if (item.isEmpty()) continue;
    const qsizetype igual = item.indexOf(QLatin1Char('='));
    // An item without '=' is all key with an empty value; " mci =ding" gives key "MCI" and value
    // "ding".
    const QString chave = (igual < 0 ? item : item.left(igual)).trimmed().toUpper();
    const QString valor = igual < 0 ? QString() : item.mid(igual + 1);
    if (chave == QLatin1String("TEMPO")) {
      espera = wholeNumber(valor);
    } else if (chave == QLatin1String("MCI")) {
      passos.append({ActionStep::Som, valor.trimmed(), 0});
    } else if (chave == QStringLiteral("ANIMAÇÃO")) {
      // Here the value is not trimmed, unlike the MCI one. "TEMPO=3;ANIMAÇÃO=a;TEMPO=0;ANIMAÇÃO=b"
      // gives a with wait 3 and b with wait 0.
      passos.append({ActionStep::Animacao, valor, espera});
    }
  }
  return passos;
}

void PlayerCore::playSoundByName(const QString& nome) {
  servicos_.Toca_Som(servicos_.Caminho_Som_Nucleo(nome));
}

void PlayerCore::Executa_Acoes(const QString& texto) {
  for (const ActionStep& p : actionSteps(texto)) {
    if (p.tipo == ActionStep::Som) {
      playSoundByName(p.valor);
    } else {
      servicos_.Anima_Quadros(p.valor, p.espera);
    }
  }
  // Runs once all the steps are done, even when the text gave none.
  servicos_.Para_Som();
}

}  // namespace tavelo::player
