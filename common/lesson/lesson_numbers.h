#pragma once
// Numbers in lesson texts: a count or index that must be a number, and the
// conversions to the record's integer widths. A field's leading number is the
// utility layer's leadingNumber.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace tavelo::lesson {

// The value of a text that is a number and nothing else (blanks around it
// allowed, "." as the decimal mark, an exponent taken); no value for an empty
// or non-numeric text, or one beyond a double.
std::optional<double> wholeNumber(QStringView text);

// Rounded to the nearest whole number, halves to the even one; no value when
// out of range (or not finite).
std::optional<std::int16_t> toInt16(double value);
std::optional<std::int32_t> toInt32(double value);
// No value for a finite double beyond single precision's range.
std::optional<float> toSingle(double value);

// Plain decimal text of a number: up to 15 significant digits for a double, 7
// for a single, an exponent written "E+07" style where the digits do not suffice.
QString doubleText(double value);
QString singleText(float value);

}  // namespace tavelo::lesson
