#pragma once
// The player's per-lesson options: the items of its command line, the players'
// state file of item AA, and the marks-file item rewritten by message 2129.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "common/util/cmdline.h"
#include "common/util/games_reply.h"

namespace tavelo::player {

// The players' state file (item AA).
struct PlayersStateFile {
  qint16 recompensas1 = 0;
  qint16 maximo = 0;   // line 4, m
  qint16 punicao = 0;  // line 4, n
  qint16 recompensas2 = 0;
  qint16 jogadores = 0;
  qint16 tempoLimite = 0;
  QString alunos1, alunos2;  // names joined by CR LF
};
PlayersStateFile readPlayersStateFile(const QString& texto);

// The marks file named by a 2129 text (" /AM:" and the path): the path.
QString marksFileOf2129(const QString& texto);

// The command line after 2129: the part before the first "/AM" item, " /AM:",
// the path, a blank, and the rest of the line after that item's value, every
// later "/AM" item left out; with no "/AM" item, the line and the new item.
// The path the 2129 names is then the line's only marks file.
QString commandLineAfter2129(const QString& linha, const QString& texto);

}  // namespace tavelo::player
