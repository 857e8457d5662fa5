#pragma once
// The answer records and the result text that travel to the hub with 2069,
// 2070, 2071 and 2111: one record per answer ("secs,A;" or "secs,E;", with two
// players "secs,A,name;"), then ";", the activity's extra result, ";" and the
// reward count (with two players also ";", the second count, ";" and 1 when
// player 2 is current).
#include <QString>

namespace tavelo::player {

// One answer record; nome is used in players mode (jogadores > 0).
QString answerRecord(qint64 segundos, bool certo, qint16 jogadores, const QString& nome);

// The name of a players-mode record: the name box's text cut before " /".
QString playerName(const QString& caixa);

struct ResultData {
  QString respostas;
  QString extra;
  qint16 recompensas1 = 0;
  qint16 recompensas2 = 0;
  qint16 jogadores = 0;
  qint16 jogador = 1;
};

QString buildResult(const ResultData& d);

}  // namespace tavelo::player
