#include "player/core/command_line.h"

#include "common/util/cmdline.h"
#include "common/util/util_texto.h"
#include "player/core/answers/config_retorno.h"

namespace tavelo::player {
namespace {

QString linha(const QStringList& linhas, int n) { return n - 1 < linhas.size() ? linhas[n - 1] : QString(); }

}  // namespace

PlayersStateFile readPlayersStateFile(const QString& texto) {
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
  e.alunos1 = linha(linhas, 7).replace(QChar(6), crlf);
  e.alunos2 = linha(linhas, 8).replace(QChar(6), crlf);
  return e;
}

QString marksFileOf2129(const QString& texto) {
  const QString item = QStringLiteral("/AM:");
  const qsizetype p = texto.indexOf(item, 0, Qt::CaseInsensitive);
  return (p < 0 ? texto : texto.mid(p + item.size())).trimmed();
}

namespace {

// Where the items of a command line lie: from each item's "/" to the end of
// its value (trailing blanks left out), with its key. An item starts as
// cmdline.h says: a "/" that begins the line or follows a blank, a key of
// letters, digits, "@" or "_", then ":", a blank or the end.
struct ItemSpan {
  qsizetype inicio = 0;
  qsizetype fim = 0;
  QString chave;
};

qsizetype keyLengthAt(const QString& linha, qsizetype pos) {
  if (linha[pos] != QLatin1Char('/') || (pos > 0 && !linha[pos - 1].isSpace())) return 0;
  qsizetype fim = pos + 1;
  while (fim < linha.size() &&
         (linha[fim].isLetterOrNumber() || linha[fim] == QLatin1Char('@') || linha[fim] == QLatin1Char('_')))
    ++fim;
  if (fim == pos + 1) return 0;
  if (fim < linha.size() && linha[fim] != QLatin1Char(':') && !linha[fim].isSpace()) return 0;
  return fim - pos - 1;
}

QList<ItemSpan> itemSpans(const QString& linha) {
  QList<ItemSpan> itens;
  for (qsizetype pos = 0; pos < linha.size(); ++pos) {
    const qsizetype chave = keyLengthAt(linha, pos);
    if (chave == 0) continue;
    if (!itens.isEmpty()) {
      qsizetype fim = pos;
      while (fim > itens.back().inicio && linha[fim - 1].isSpace()) --fim;
      itens.back().fim = fim;
    }
    itens.append({pos, linha.size(), linha.mid(pos + 1, chave)});
  }
  if (!itens.isEmpty()) {
    qsizetype fim = linha.size();
    while (fim > itens.back().inicio && linha[fim - 1].isSpace()) --fim;
    itens.back().fim = fim;
  }
  return itens;
}

}  // namespace

QString commandLineAfter2129(const QString& linha, const QString& texto) {
  // The item the 2129 names takes the place of the line's first "/AM" item
  // (the line's end when it has none), and every other "/AM" item goes: the
  // marks go to that path, whatever the other items' values hold (a folder
  // "sons.marinhos", a path "notas.marco\").
  const QString novo = QStringLiteral(" /AM:") + marksFileOf2129(texto) + QLatin1Char(' ');
  QString resultado;
  bool posto = false;
  qsizetype copiado = 0;
  for (const ItemSpan& item : itemSpans(linha)) {
    if (item.chave.compare(QLatin1String("AM"), Qt::CaseInsensitive) != 0) continue;
    resultado += linha.mid(copiado, item.inicio - copiado);
    if (!posto) resultado += novo;
    posto = true;
    copiado = item.fim;
  }
  resultado += linha.mid(copiado);
  if (!posto) resultado += novo;
  return resultado;
}

}  // namespace tavelo::player
