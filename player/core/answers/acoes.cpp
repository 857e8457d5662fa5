#include "player/core/answers/acoes.h"

#include <QStringList>

#include "player/core/answers/config_retorno.h"
#include "player/core/player_core.h"

namespace tavelo::player {

QList<PassoAcao> passosAcao(const QString& texto) {
  QList<PassoAcao> passos;
  int espera = 0;
  for (const QString& item : texto.split(QLatin1Char(';'))) {
    if (item.isEmpty()) continue;
    const qsizetype igual = item.indexOf(QLatin1Char('='));
    const QString chave = (igual < 0 ? item : item.left(igual)).trimmed().toUpper();
    const QString valor = igual < 0 ? QString() : item.mid(igual + 1);
    if (chave == QLatin1String("TEMPO")) {
      espera = numeroInteiro(valor);
    } else if (chave == QLatin1String("MCI")) {
      passos.append({PassoAcao::Som, valor.trimmed(), 0});
    } else if (chave == QStringLiteral("ANIMAÇÃO")) {
      passos.append({PassoAcao::Animacao, valor, espera});
    }
  }
  return passos;
}

void PlayerCore::tocaSomNome(const QString& nome) { servicos_.Toca_Som(servicos_.Caminho_Som_Nucleo(nome)); }

void PlayerCore::Executa_Acoes(const QString& texto) {
  for (const PassoAcao& p : passosAcao(texto)) {
    if (p.tipo == PassoAcao::Som) {
      tocaSomNome(p.valor);
    } else {
      servicos_.Anima_Quadros(p.valor, p.espera);
    }
  }
  servicos_.Para_Som();
}

}  // namespace tavelo::player
