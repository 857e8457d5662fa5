/*
 * Reads the first row after the first "#" of a games reply and splits it at ";" into file and
 * name.
 */
#include "common/util/games_reply.h"

#include <QStringList>

#include "common/util/util_texto.h"

namespace tavelo {

std::optional<GameEntry> parseGamesReply(const QString& texto) {
  GameEntry j;
  // An empty reply gives a default entry whose visible is false, which hides the button.
  if (texto.isEmpty()) return j;
  const QString resto = utilTexto().Depois(texto, QStringLiteral("#"));
  QString linha = utilTexto().Antes(resto, QStringLiteral("\r\n"));
  // When Antes gives nothing, the whole rest after "#" stands as the row.
  if (linha.isEmpty()) linha = resto;
  const QStringList campos = linha.split(QLatin1Char(';'));
  const QString arquivo = campos.value(0).trimmed();
  if (arquivo.isEmpty()) return std::nullopt;
  j.file = arquivo;
  j.name = campos.value(1).trimmed();
  j.visible = true;
  return j;
}

}  // namespace tavelo
