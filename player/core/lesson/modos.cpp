/*
 * Builds the ";"-joined mode list from the lesson's mode records and reads one item back into a
 * mode, a sub-mode and option letters. modeItem writes an item and applyModeItem parses it the
 * same way, so the two must keep one layout.
 */
#include "player/core/lesson/modos.h"

#include <QStringList>

#include "player/core/answers/config_retorno.h"

namespace tavelo::player {

QString modeItem(const ModeRecord& r) {
  QString item = QString::number(r.codModo);
  // The reader stores the option as the text of a number: "0" means none.
  if (!r.opcao.isEmpty() && r.opcao != QLatin1String("0")) item += QLatin1Char(',') + r.opcao;
  QString letras;
  // Letters always come in the order T, F, S: code 1, option "2", text and figure give "1,2-TF".
  if (r.comTexto) letras += QLatin1Char('T');
  if (r.comFigura) letras += QLatin1Char('F');
  if (r.comSom) letras += QLatin1Char('S');
  if (!letras.isEmpty()) item += QLatin1Char('-') + letras;
  return item;
}

AppliedMode applyModeItem(const QString& lista, int indice, int submodo) {
  const QStringList itens = lista.split(QLatin1Char(';'));
  // An index outside the list reads an empty item.
  const QString item = indice >= 1 && indice <= itens.size() ? itens[indice - 1].trimmed() : QString();
  const qsizetype traco = item.indexOf(QLatin1Char('-'));
  const QString numeros = traco < 0 ? item : item.left(traco);
  const qsizetype virgula = numeros.indexOf(QLatin1Char(','));
  AppliedMode m;
  m.modo = wholeNumber(virgula < 0 ? numeros : numeros.left(virgula));
  // For "1,2-TF" with submodo 0 this gives mode 1, sub-mode 2 and options "TF"; with submodo 3 the
  // sub-mode is 3.
  m.subModo =
      submodo >= 1 ? static_cast<qint16>(submodo) : (virgula < 0 ? 0 : wholeNumber(numeros.mid(virgula + 1)));
  m.opcoes = traco < 0 ? QString() : item.mid(traco + 1);
  return m;
}

// An empty list still counts as one item.
int modeItemCount(const QString& lista) { return static_cast<int>(lista.count(QLatin1Char(';')) + 1); }

}  // namespace tavelo::player
