#include "common/lesson/lesson_numbers.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>

namespace tavelo::lesson {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Scans a number at the start of text (after any blanks); `blanksInside` lets
// blanks between its characters pass, as the leading-number rule does. Returns
// the ASCII digits read and where the scan stopped.
struct Scan {
  QByteArray chars;
  qsizetype end = 0;
  bool anyDigit = false;
};

Scan scanNumber(QStringView text, bool blanksInside) {
  Scan s;
  qsizetype i = 0;
  const qsizetype n = text.size();
  auto skip = [&] {
    while (i < n && isBlank(text[i])) ++i;
  };
  auto next = [&] {
    if (blanksInside) skip();
  };
  skip();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') s.chars += '-';
    ++i;
    next();
  }
  while (i < n && isDigit(text[i])) {
    s.chars += char(text[i].unicode());
    s.anyDigit = true;
    ++i;
    next();
  }
  if (i < n && text[i] == u'.') {
    s.chars += '.';
    ++i;
    next();
    while (i < n && isDigit(text[i])) {
      s.chars += char(text[i].unicode());
      s.anyDigit = true;
      ++i;
      next();
    }
  }
  s.end = i;
  if (!s.anyDigit) return s;
  // An exponent counts only when digits follow it.
  if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
    qsizetype j = i + 1;
    QByteArray exp = "e";
    if (j < n && (text[j] == u'+' || text[j] == u'-')) {
      exp += char(text[j].unicode());
      ++j;
    }
    bool expDigit = false;
    while (j < n && isDigit(text[j])) {
      exp += char(text[j].unicode());
      expDigit = true;
      ++j;
    }
    if (expDigit) {
      s.chars += exp;
      s.end = j;
    }
  }
  return s;
}

double toDouble(const QByteArray& chars) {
  double value = 0;
  const char* first = chars.constData();
  const char* last = first + chars.size();
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) {
    // Beyond a double: an infinity of its sign when the magnitude is large, 0
    // when it is tiny. The order of magnitude is read from the digits.
    const bool negative = chars.startsWith('-');
    const qsizetype e = chars.indexOf('e');
    const QByteArray mantissa = e < 0 ? chars : chars.left(e);
    long long exponent = 0;
    if (e >= 0) {
      const QByteArray expText = chars.mid(e + 1);
      const bool expNegative = expText.startsWith('-');
      for (char c : expText)
        if (c >= '0' && c <= '9' && exponent < 100000) exponent = exponent * 10 + (c - '0');
      if (expNegative) exponent = -exponent;
    }
    const qsizetype dot = mantissa.indexOf('.');
    const QByteArray whole = dot < 0 ? mantissa : mantissa.left(dot);
    long long order = 0;
    long long wholeDigits = 0;
    bool seen = false;
    for (char c : whole)
      if (c >= '1' && c <= '9') seen = true, ++wholeDigits;
      else if (c == '0' && seen) ++wholeDigits;
    if (wholeDigits > 0) {
      order = wholeDigits - 1 + exponent;
    } else {
      long long zeros = 0;
      for (char c : mantissa.mid(dot + 1)) {
        if (c != '0') break;
        ++zeros;
      }
      order = -(zeros + 1) + exponent;
    }
    if (order < 0) return 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  return ptr == first ? 0.0 : value;
}

template <class Int>
std::optional<Int> toInt(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double r = std::nearbyint(value);  // the default rounding: halves to even
  if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
    return std::nullopt;
  return static_cast<Int>(r);
}

QString withUpperExponent(QString text) {
  const qsizetype e = text.indexOf(u'e');
  if (e >= 0) text[e] = u'E';
  return text;
}

}  // namespace

double leadingNumber(QStringView text) {
  const Scan s = scanNumber(text, true);
  return s.anyDigit ? toDouble(s.chars) : 0.0;
}

std::optional<double> wholeNumber(QStringView text) {
  const Scan s = scanNumber(text, false);
  if (!s.anyDigit) return std::nullopt;
  for (qsizetype i = s.end; i < text.size(); ++i)
    if (!isBlank(text[i])) return std::nullopt;
  return toDouble(s.chars);
}

std::optional<std::int16_t> toInt16(double value) { return toInt<std::int16_t>(value); }
std::optional<std::int32_t> toInt32(double value) { return toInt<std::int32_t>(value); }

std::optional<float> toSingle(double value) {
  if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(value);
}

QString doubleText(double value) { return withUpperExponent(QString::number(value, 'g', 15)); }
QString singleText(float value) { return withUpperExponent(QString::number(double(value), 'g', 7)); }

}  // namespace tavelo::lesson
