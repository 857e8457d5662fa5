#include "player/core/services/numero.h"

namespace tavelo::player::detail {

double numeroInicial(const QString& texto) {
  int i = 0;
  const int n = texto.size();
  while (i < n && (texto[i] == QLatin1Char(' ') || texto[i] == QLatin1Char('\t'))) ++i;
  QString num;
  if (i < n && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+'))) num += texto[i++];
  bool ponto = false;
  bool digito = false;
  for (; i < n; ++i) {
    const QChar c = texto[i];
    // Only ASCII digits count, and a second "." ends the number, so " -3.5.2x" reads -3.5.
    if (c.isDigit() && c.unicode() < 128) {
      num += c;
      digito = true;
    } else if (c == QLatin1Char('.') && !ponto) {
      num += c;
      ponto = true;
    } else {
      break;
    }
  }
  // A sign or "." with no digit after it, as in "-x", gives 0 rather than a parse of the sign
  // alone.
  if (!digito) return 0.0;
  return num.toDouble();
}

double valorDecimal(const QString& texto) {
  QString t = texto;
  const int virgula = t.indexOf(QLatin1Char(','));
  const int ponto = t.indexOf(QLatin1Char('.'));
  if (virgula >= 0 && ponto < 0) {
    t[virgula] = QLatin1Char('.');
  } else if (virgula >= 0 && ponto >= 0) {
    // Whichever mark comes first is taken as the thousands mark, so "1,234.5" and "1.234,5" both
    // read 1234.5.
    if (virgula < ponto) {
      t.remove(QLatin1Char(','));
    } else {
      t.remove(QLatin1Char('.'));
      t[t.indexOf(QLatin1Char(','))] = QLatin1Char('.');
    }
  }
  return numeroInicial(t);
}

}  // namespace tavelo::player::detail
