#include "calc/core/numeros.h"

#include <QLocale>

#include <cmath>
#include <limits>

#include "common/lesson/lesson_numbers.h"
#include "common/util/util_texto.h"

namespace tavelo::calc {
namespace {

// Digits of a non-negative value in fixed notation, its shortest exact form.
QString plainDigits(double value) { return QString::number(value, 'f', QLocale::FloatingPointShortest); }

// Adds one to a string of decimal digits; a carry out of the first digit
// prepends "1".
QString increment(QString digits) {
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    if (digits[i] != u'9') {
      digits[i] = QChar(digits[i].unicode() + 1);
      return digits;
    }
    digits[i] = u'0';
  }
  return QLatin1Char('1') + digits;
}

// Whole part and fraction of |value| rounded at casas decimals.
struct Rounded {
  QString whole;
  QString fraction;
};

Rounded roundDecimal(double value, int casas) {
  const QString text = plainDigits(std::fabs(value));
  const qsizetype point = text.indexOf(u'.');
  QString whole = point < 0 ? text : text.left(point);
  QString fraction = point < 0 ? QString() : text.mid(point + 1);
  const bool up = fraction.size() > casas && fraction[casas] >= u'5';
  fraction = fraction.left(casas).leftJustified(casas, u'0');
  if (up) {
    const QString joined = increment(whole + fraction);
    whole = joined.left(joined.size() - casas);
    fraction = joined.right(casas);
  }
  return {whole.isEmpty() ? QStringLiteral("0") : whole, fraction};
}

bool isZeroText(const Rounded& r) {
  for (const QString& part : {r.whole, r.fraction})
    for (QChar c : part)
      if (c != u'0') return false;
  return true;
}

QString withSign(double value, const Rounded& r, const QString& body) {
  return value < 0 && !isZeroText(r) ? QLatin1Char('-') + body : body;
}

QString groupThousands(const QString& whole) {
  QString out;
  const qsizetype n = whole.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += u'.';
    out += whole[i];
  }
  return out;
}

}  // namespace

QString singleTextBr(float value) {
  if (!std::isfinite(value)) value = 0;
  return lesson::singleText(value).replace(u'.', u',');
}

QString fixedText(double value, int casas) {
  if (!std::isfinite(value)) value = 0;
  casas = std::max(casas, 0);
  const Rounded r = roundDecimal(value, casas);
  return withSign(value, r, casas > 0 ? r.whole + u',' + r.fraction : r.whole);
}

double arredonda(double value, int casas) {
  if (!std::isfinite(value)) return 0;
  return readNumber(fixedText(value, casas));
}

QString moneyText(double value) {
  if (!std::isfinite(value)) value = 0;
  const Rounded r = roundDecimal(value, 2);
  return withSign(value, r, groupThousands(r.whole) + u',' + r.fraction);
}

QString Formata_Valor(QString& texto, int casas) {
  texto.replace(u'.', u',');
  if (casas > 0) return fixedText(readNumber(texto), casas);
  if (texto.contains(u',')) {
    // The pattern "0.#": one decimal at most, none when it rounds away.
    QString t = fixedText(readNumber(texto), 1);
    if (t.endsWith(QLatin1String(",0"))) t.chop(2);
    return t;
  }
  qsizetype i = 0;
  while (i < texto.size() && texto[i] == u' ') ++i;
  return texto.mid(i);
}

double readNumber(const QString& text) {
  const double v = utilTexto().LeNumero(text);
  return std::isfinite(v) ? v : 0;
}

float toSingleOrZero(double value) {
  if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) return 0;
  return static_cast<float>(value);
}

std::optional<double> cellNumber(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
  bool digits = false;
  for (; i < t.size() && t[i] != u'E' && t[i] != u'e'; ++i) {
    const QChar c = t[i];
    if (c >= u'0' && c <= u'9')
      digits = true;
    else if (c != u'.' && c != u',')
      return std::nullopt;
  }
  // An exponent, as the calculator writes its large and small results ("1E+30").
  if (i < t.size()) {
    ++i;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    if (i == t.size()) return std::nullopt;
    for (; i < t.size(); ++i)
      if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
  }
  if (!digits || t.count(u',') > 1) return std::nullopt;
  const double v = utilTexto().LeNumero(t);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace tavelo::calc
