#include "common/util/games_reply.h"

#include <QStringList>

#include "common/util/util_texto.h"

namespace tavelo {

std::optional<Jogo> jogoDaLista(const QString& texto) {
  Jogo j;
  if (texto.isEmpty()) return j;
  const QString resto = utilTexto().Depois(texto, QStringLiteral("#"));
  QString linha = utilTexto().Antes(resto, QStringLiteral("\r\n"));
  if (linha.isEmpty()) linha = resto;
  const QStringList campos = linha.split(QLatin1Char(';'));
  const QString arquivo = campos.value(0).trimmed();
  if (arquivo.isEmpty()) return std::nullopt;
  j.arquivo = arquivo;
  j.nome = campos.value(1).trimmed();
  j.visivel = true;
  return j;
}

}  // namespace tavelo
