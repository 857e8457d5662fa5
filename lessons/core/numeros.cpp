/*
 * Reads numbers out of texts. valorInicial scans a leading number by hand and parses it with the C
 * locale. numeroInicial and inteiro32 round halves to even and keep only values that fit 32 bits.
 */
#include "lessons/core/numeros.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace tavelo::lessons {
namespace {

// Gives nothing for NaN, infinity or a rounded value outside qint32; for example 2.5 gives 2 and
// 3e9 gives nothing.
std::optional<qint32> cabe32(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const qint64 r = arredondaPar(v);
  if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max()) return std::nullopt;
  return static_cast<qint32>(r);
}

}  // namespace

qint64 arredondaPar(double valor) {
  // qint64 tops out near 9.22e18, so larger values and non-finite ones give 0 rather than an
  // overflowing cast.
  if (!std::isfinite(valor) || std::fabs(valor) > 9.0e18) return 0;
  return static_cast<qint64>(std::nearbyint(valor));  // the default rounding mode is to nearest, ties to even
}

double valorInicial(const QString& texto) {
  qsizetype i = 0;
  const qsizetype n = texto.size();
  while (i < n && texto[i].isSpace()) ++i;
  // The slice given to the parser starts at the sign, so "  -12.5abc" yields "-12.5".
  const qsizetype inicio = i;
  if (i < n && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+'))) ++i;
  const qsizetype digitos = i;
  while (i < n && texto[i].isDigit() && texto[i].unicode() < 128) ++i;
  bool temDigito = i > digitos;
  if (i < n && texto[i] == QLatin1Char('.')) {
    const qsizetype d = ++i;
    while (i < n && texto[i].isDigit() && texto[i].unicode() < 128) ++i;
    temDigito = temDigito || i > d;
  }
  // A lone sign or point, such as "-." or "+x", yields 0, while ".5" counts as a number.
  if (!temDigito) return 0;
  bool ok = false;
  const double v = QLocale::c().toDouble(texto.mid(inicio, i - inicio), &ok);
  return ok && std::isfinite(v) ? v : 0;
}

qint32 numeroInicial(const QString& texto) { return cabe32(valorInicial(texto)).value_or(0); }

std::optional<qint32> inteiro32(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const qlonglong inteiro = t.toLongLong(&ok);
  if (ok) {
    if (inteiro < std::numeric_limits<qint32>::min() || inteiro > std::numeric_limits<qint32>::max())
      return std::nullopt;
    return static_cast<qint32>(inteiro);
  }
  const double v = QLocale::c().toDouble(t, &ok);
  return ok ? cabe32(v) : std::nullopt;
}

}  // namespace tavelo::lessons
