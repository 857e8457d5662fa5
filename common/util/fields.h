#pragma once
// The two ways the suite's routines cut a delimited text. They differ only
// where separators overlap ("aaa" cut at "aa"), and each routine keeps its own:
// - Split: a field ends at a separator and the next one starts after it, so
//   separators never overlap. Campo_Texto, Campo_Pos, UtilTexto's PegaCampos,
//   ContaSeparador and PosicaoCampo cut so.
// - Overlapping search: each search for the separator goes on one character
//   after the previous hit, so "aaa" holds "aa" twice. Conta_Separadores (and
//   Indice_Campo through it) and the lesson data's Pega_Campo count and cut so.
#include <QList>
#include <QString>
#include <QStringList>

namespace tavelo {

// The fields of a split; an empty separator leaves the whole text as one field.
inline QStringList splitFields(const QString& texto, const QString& separador) {
  if (separador.isEmpty()) return {texto};
  return texto.split(separador);
}

// Where the separator is found when each search goes on one character after
// the previous hit; none for an empty separator.
inline QList<qsizetype> overlappingHits(const QString& texto, const QString& separador, qsizetype desde = 0) {
  QList<qsizetype> hits;
  if (separador.isEmpty()) return hits;
  for (qsizetype i = texto.indexOf(separador, desde); i >= 0; i = texto.indexOf(separador, i + 1))
    hits.append(i);
  return hits;
}

}  // namespace tavelo
