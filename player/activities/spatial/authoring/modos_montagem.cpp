/*
 * Converts between the lesson's mode records and the text entries of the mode list. Writing
 * appends the letters in the fixed order T, F, S. Reading takes the number at the start of an
 * entry and tests for each letter anywhere in it, so the order of the letters does not matter when
 * a list is read back.
 */
#include "player/activities/spatial/authoring/modos_montagem.h"

#include "player/activities/spatial/numbers.h"

namespace tavelo::player {

namespace {

QString letras(bool texto, bool figura, bool som) {
  QString l;
  if (texto) l += QLatin1Char('T');
  if (figura) l += QLatin1Char('F');
  if (som) l += QLatin1Char('S');
  return l;
}

qint16 inteiro16(const QString& texto) {
  const int n = spatial::wholeNumber(spatial::numberAtStart(texto));
  // Clamps to the qint16 range so that an oversized number cannot wrap: an entry "40000-T" gives
  // mode 32767 and "-40000" gives -32768.
  return static_cast<qint16>(n < -32768 ? -32768 : (n > 32767 ? 32767 : n));
}

}  // namespace

QString ModosMontagem::entrada(const lesson::ModoAula& modo) {
  const QString l = letras(modo.ComTexto, modo.ComFigura, modo.ComSom);
  const QString numero = QString::number(modo.CodModo);
  return l.isEmpty() ? numero : numero + QLatin1Char('-') + l;
}

QStringList ModosMontagem::entradas(const lesson::OneBasedArray<lesson::ModoAula>& modos) {
  QStringList lista;
  for (const lesson::ModoAula& m : modos) lista << entrada(m);
  return lista;
}

QString ModosMontagem::entradaNova(const QString& modo, bool texto, bool figura, bool som) {
  return modo + QLatin1Char('-') + letras(texto, figura, som);
}

QStringList ModosMontagem::adiciona(QStringList lista, const QString& nova) {
  // A blank first entry is dropped before the new one is appended: ["", "1-T"] plus "2-" gives
  // ["1-T", "2-"]. Only the first entry is checked.
  if (!lista.isEmpty() && lista.first().isEmpty()) lista.removeFirst();
  lista << nova;
  return lista;
}

std::optional<lesson::OneBasedArray<lesson::ModoAula>> ModosMontagem::Acerta_SubModo(
    const QStringList& lista, const QString& atividade) {
  if (lista.isEmpty()) return std::nullopt;
  // The array is 1-based: list entry k-1 becomes mode k, so a two-entry list gives modes 1 and 2.
  lesson::OneBasedArray<lesson::ModoAula> modos(static_cast<int>(lista.size()));
  // The activity text is parsed once, and every record gets the same number.
  const qint16 codAtividade = inteiro16(atividade);
  for (int k = 1; k <= lista.size(); ++k) {
    const QString& e = lista[k - 1];
    lesson::ModoAula& m = modos(k);
    m.CodAtividade = codAtividade;
    m.CodModo = inteiro16(e);
    m.ComTexto = e.contains(QLatin1Char('T'));
    m.ComFigura = e.contains(QLatin1Char('F'));
    m.ComSom = e.contains(QLatin1Char('S'));
  }
  return modos;
}

}  // namespace tavelo::player
