#pragma once
// Reading numbers out of lesson texts, for the services' own parsing.
#include <QString>

namespace tavelo::player::detail {

// The leading number of the text: blanks skipped, "." as decimal mark, an
// optional sign; 0 when the text does not start with a number.
double numeroInicial(const QString& texto);

// A number written with "," or "." as decimal mark (the other one, when both
// appear, is taken as a thousands mark); 0 when the text holds none.
double valorDecimal(const QString& texto);

}  // namespace tavelo::player::detail
