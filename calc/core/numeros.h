#pragma once
// Numbers as the calculator shows and reads them: a decimal comma and "."
// thousands marks in one fixed Brazilian format, whatever the machine's
// locale, and never an infinite or undefined value.
#include <QString>

#include <optional>

namespace tavelo::calc {

// The shortest text of a single (7 significant digits at most, no trailing
// zeros) with a decimal comma: 7.43f gives "7,43", 5 gives "5", 1e7 "1E+07".
QString singleTextBr(float value);

// The value rounded at `casas` decimals (halves away from zero, on the
// shortest decimal form of the value), a decimal comma, no thousands marks.
QString fixedText(double value, int casas);

// The value rounded at `casas` decimals as fixedText rounds it.
double arredonda(double value, int casas);

// The money format "###,###,##0.00": 1234.5 gives "1.234,50", 5 gives "5,00".
QString moneyText(double value);

// The display text of a value: every "." of texto becomes "," (texto itself is
// changed); casas > 0 gives exactly that many decimals; otherwise a text with
// a comma keeps one decimal at most; any other text loses its leading blanks.
QString Formata_Valor(QString& texto, int casas);

// A text read as the calculator reads its display and cells (the utility
// layer's LeNumero: a comma makes "." thousands marks); 0 for a text that
// gives no finite number.
double readNumber(const QString& text);

// The value as a single; 0 when it is not finite or beyond a single's range.
float toSingleOrZero(double value);

// The value of a text that is a number and nothing else (blanks around it,
// a sign, digits with "." and "," marks and an exponent, as the calculator
// writes them); no value for an empty or non-numeric text.
std::optional<double> cellNumber(const QString& text);

}  // namespace tavelo::calc
