/*
 * Builds the answer records and the result text. recordAnswer appends one answerRecord per answer,
 * playerName cuts the name box, and buildResult joins the records, the extra result and the
 * counts.
 */
#include "player/core/answers/respostas.h"

namespace tavelo::player {

QString answerRecord(qint64 segundos, bool certo, qint16 jogadores, const QString& nome) {
  const QString marca = certo ? QStringLiteral("A") : QStringLiteral("E");
  if (jogadores > 0) return QStringLiteral("%1,%2,%3;").arg(segundos).arg(marca, nome);
  // answerRecord(12, false, 0, ...) gives "12,E;".
  return QStringLiteral("%1,%2;").arg(segundos).arg(marca);
}

QString playerName(const QString& caixa) {
  const qsizetype corte = caixa.indexOf(QLatin1String(" /"));
  return corte < 0 ? caixa : caixa.left(corte);
}

QString buildResult(const ResultData& d) {
  QString texto =
      d.respostas + QLatin1Char(';') + d.extra + QLatin1Char(';') + QString::number(d.recompensas1);
  if (d.jogadores > 0) {
    texto += QLatin1Char(';') + QString::number(d.recompensas2) + QLatin1Char(';') +
             QString::number(d.jogador == 2 ? 1 : 0);
  }
  // Only whitespace at the ends is removed.
  return texto.trimmed();
}

}  // namespace tavelo::player
