#include "player/core/startup/linha_comando.h"

#include "common/util/cmdline.h"
#include "common/util/util_texto.h"
#include "player/core/answers/config_retorno.h"

namespace tavelo::player {
namespace {

// Lines count from 1, and a line past the text's end reads as empty, so a short file still yields
// every field.
QString linha(const QStringList& linhas, int n) { return n - 1 < linhas.size() ? linhas[n - 1] : QString(); }

}  // namespace

PlayersStateFile readPlayersStateFile(const QString& texto) {
  // Both kinds of line end split alike, so no carriage return is left on a line.
  const QStringList linhas =
      QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
  PlayersStateFile e;
  e.recompensas1 = wholeNumber(linha(linhas, 3));
  const QString l4 = linha(linhas, 4);
  e.maximo = wholeNumber(utilTexto().Antes(l4, QStringLiteral(";")));
  e.punicao = wholeNumber(utilTexto().Depois(l4, QStringLiteral(";")));
  e.recompensas2 = wholeNumber(linha(linhas, 5));
  const QString l6 = linha(linhas, 6);
  e.jogadores = wholeNumber(l6);
  if (e.jogadores == 2) e.tempoLimite = wholeNumber(utilTexto().Depois(l6, QStringLiteral("=")));
  const QString crlf = QStringLiteral("\r\n");
  // Char 6 marks a line break inside a list that the file keeps on one line.
  e.alunos1 = linha(linhas, 7).replace(QChar(6), crlf);
  e.alunos2 = linha(linhas, 8).replace(QChar(6), crlf);
  return e;
}

QString marksFileOf2129(const QString& texto) {
  const QString item = QStringLiteral("/AM:");
  const qsizetype p = texto.indexOf(item, 0, Qt::CaseInsensitive);
  // Case does not matter: "x /am: C:\M.MAR " gives "C:\M.MAR". A text without the item is taken
  // whole, trimmed.
  return (p < 0 ? texto : texto.mid(p + item.size())).trimmed();
}

QString commandLineAfter2129(const QString& linha, const QString& texto) {
  // "/AM" counts only where an item starts (the line's start or after a blank):
  // a native path such as /cnf:/srv/amostras/... holds "/am" inside its value.
  qsizetype am = linha.indexOf(QLatin1String("/AM"), 0, Qt::CaseInsensitive);
  while (am > 0 && !linha[am - 1].isSpace())
    am = linha.indexOf(QLatin1String("/AM"), am + 1, Qt::CaseInsensitive);
  const QString inicio = am < 0 ? linha : linha.left(am);
  const qsizetype mar = linha.indexOf(QLatin1String(".mar"), 0, Qt::CaseInsensitive);
  // Whatever follows the first ".mar" is kept after the new item; with no ".mar", nothing after
  // the old item survives.
  const QString fim = mar < 0 ? QString() : linha.mid(mar + 4);
  return inicio + QStringLiteral(" /AM:") + marksFileOf2129(texto) + QLatin1Char(' ') + fim;
}

}  // namespace tavelo::player
