/*
 * Parses numbers in lesson texts strictly and converts doubles to the record's integer and single
 * widths, with std::nullopt for anything that does not fit. wholeNumber checks the grammar itself
 * and rebuilds the accepted characters as ASCII, then std::from_chars computes the value. The text
 * writers put the exponent letter in upper case.
 */
#include "common/lesson/lesson_numbers.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>

namespace tavelo::lesson {

namespace {

// Only space, tab and newline are trimmed; a carriage return is not, so "12\r" is refused.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

template <class Int>
std::optional<Int> toInt(double value) {
  // NaN fails both range comparisons below and would pass as in range, so non-finite values are
  // refused first.
  if (!std::isfinite(value)) return std::nullopt;
  const double r = std::nearbyint(value);  // the default rounding: halves to even
  // Range is checked after rounding: for int16, 32767.4 gives 32767, while 32767.5 rounds to the
  // even 32768 and is refused.
  if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
    return std::nullopt;
  return static_cast<Int>(r);
}

QString withUpperExponent(QString text) {
  const qsizetype e = text.indexOf(u'e');
  // Only the first "e" changes: "1e+20" becomes "1E+20".
  if (e >= 0) text[e] = u'E';
  return text;
}

}  // namespace

std::optional<double> wholeNumber(QStringView text) {
  qsizetype i = 0;
  qsizetype n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  while (n > i && isBlank(text[n - 1])) --n;
  // sign, digits, "." and digits, exponent: gathered as ASCII for from_chars
  QByteArray chars;
  // A "+" is dropped because std::from_chars does not accept a leading plus sign.
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') chars += '-';
    ++i;
  }
  // One flag covers both the integer and the fraction digits, so "5." and ".5" are accepted and
  // "." alone is not.
  bool digits = false;
  auto takeDigits = [&](bool& any) {
    while (i < n && isDigit(text[i])) {
      chars += char(text[i++].unicode());
      any = true;
    }
  };
  takeDigits(digits);
  if (i < n && text[i] == u'.') {
    chars += '.';
    ++i;
    takeDigits(digits);
  }
  if (!digits) return std::nullopt;
  // "d" or "D" is taken as the exponent letter and rewritten as "e": "1.5D3" gives 1500.
  if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
    chars += 'e';
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) chars += char(text[i++].unicode());
    bool expDigits = false;
    takeDigits(expDigits);
    if (!expDigits) return std::nullopt;
  }
  // Anything left over, as in "12abc" or "1 2", refuses the whole text.
  if (i != n) return std::nullopt;
  double value = 0;
  const auto [ptr, ec] = std::from_chars(chars.constData(), chars.constData() + chars.size(), value);
  // std::from_chars reports out of range for "1e999", which is then refused.
  if (ec != std::errc() || ptr != chars.constData() + chars.size()) return std::nullopt;
  return value;
}

std::optional<std::int16_t> toInt16(double value) { return toInt<std::int16_t>(value); }
std::optional<std::int32_t> toInt32(double value) { return toInt<std::int32_t>(value); }

std::optional<float> toSingle(double value) {
  // Only magnitudes above float's maximum are refused; tiny values pass and may round to zero.
  if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(value);
}

QString doubleText(double value) { return withUpperExponent(QString::number(value, 'g', 15)); }
// Widening to double first lets 7 digits show the float's own value: 0.1f gives "0.1".
QString singleText(float value) { return withUpperExponent(QString::number(double(value), 'g', 7)); }

}  // namespace tavelo::lesson
