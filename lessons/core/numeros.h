#pragma once
// Numbers read from the texts the runner gets: tags, options and reply fields.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tavelo::lessons {

// A value taken to the nearest whole number, a half going to the even neighbour.
qint64 arredondaPar(double valor);

// The number a text starts with (blanks skipped, an optional sign, "." as the
// decimal mark); 0 when it starts with no number.
double valorInicial(const QString& texto);

// The number a text starts with (blanks skipped, "." as the decimal mark),
// rounded to a whole number; 0 when the text starts with no number or the
// number does not fit 32 bits.
qint32 numeroInicial(const QString& texto);

// The whole text read as a 32-bit number (blanks around it allowed, decimals
// rounded); nothing when it is not a number or does not fit.
std::optional<qint32> inteiro32(const QString& texto);

}  // namespace tavelo::lessons
