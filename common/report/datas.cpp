/*
 * Reads the report date boxes' "dd/mm/yy" text into a date, telling an unfinished box from a wrong
 * one, and formats dates back into the box form and the abbreviated form.
 */
#include "common/report/datas.h"

#include <QStringList>

namespace tavelo::report {

DataDigitada leDataDigitada(const QString& texto) {
  DataDigitada r;
  // Any "_" left means the mask is not filled in, which is Incompleta, the default state.
  if (texto.contains(QLatin1Char('_'))) return r;
  r.estado = DataDigitada::Invalida;
  const QStringList p = texto.trimmed().split(QLatin1Char('/'));
  if (p.size() != 3 || p[2].trimmed().size() != 2) return r;
  bool okD = false, okM = false, okA = false;
  const int d = p[0].trimmed().toInt(&okD), m = p[1].trimmed().toInt(&okM), a = p[2].trimmed().toInt(&okA);
  // A negative year is refused because a two-character year such as "-5" still parses.
  if (!okD || !okM || !okA || a < 0) return r;
  const QDate data(a < 30 ? 2000 + a : 1900 + a, m, d);
  // QDate rejects a day or month out of range, such as day 31 in a 30-day month.
  if (!data.isValid()) return r;
  r.estado = DataDigitada::Valida;
  r.data = data;
  return r;
}

QString textoDataDigitada(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yy")); }

QString textoDataMesAbreviado(const QDate& data) {
  // Fixed, not the machine's locale: the boxes are Portuguese wherever they run.
  static const char* const kMeses[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                       "jul", "ago", "set", "out", "nov", "dez"};
  // Checked first, since an invalid date's month() would put the index outside kMeses.
  if (!data.isValid()) return QString();
  return data.toString(QStringLiteral("dd")) + QLatin1Char('-') + QLatin1String(kMeses[data.month() - 1]) +
         QLatin1Char('-') + data.toString(QStringLiteral("yy"));
}

}  // namespace tavelo::report
