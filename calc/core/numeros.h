#pragma once
// Numbers as the calculator computes, reads and shows them. A value is an
// exact rational (GMP's mpq_class) from the text it was read from to the text
// it is written as: sums, differences, products and quotients lose nothing,
// and only the text that is shown rounds. Texts have a decimal comma and "."
// thousands marks in one fixed Brazilian format, whatever the machine's locale.
#include <QString>

#include <gmpxx.h>

#include <optional>

namespace tavelo::calc {

using Numero = mpq_class;

// The decimals a value keeps in writing when its decimal digits never end (a
// quotient such as 10 / 3); a value whose digits end is written whole.
inline constexpr int CasasDeDizima = 6;

// A text read as a number holds at most this many digits (every value the
// calculator writes has fewer) and an exponent of at most MaxExpoenteLido: a
// longer one is no number, so that a short text never stands for a huge value.
inline constexpr int MaxDigitosLidos = 2000;
inline constexpr int MaxExpoenteLido = 64;

// The value as the calculator writes it: its decimal digits with a comma and
// no thousands marks, without trailing zeros ("1234567,8", "-0,25", "7"); a
// value whose digits never end is rounded at CasasDeDizima decimals, halves
// away from zero ("3,333333").
QString textoNumero(const Numero& valor);

// The decimals after which the value's digits end ("0,125": 3); none when
// they never do (1 / 3).
std::optional<int> casasExatas(const Numero& valor);

// The value rounded at `casas` decimals (halves away from zero), exactly that
// many decimals shown: 2,5 at 0 gives "3", 1,005 at 2 "1,01".
QString textoFixo(const Numero& valor, int casas);

// The value rounded at `casas` decimals, halves away from zero: the number
// textoFixo writes.
Numero arredondado(const Numero& valor, int casas);

// The money format "###,###,##0.00": 1234,5 gives "1.234,50", 5 gives "5,00".
QString textoMoeda(const Numero& valor);

// The characters the keypad's display shows whole: a longer value loses
// decimals, and one whose whole part alone is longer cannot be shown.
inline constexpr int LarguraDoVisor = 16;

// The decimals at which the display rounds a value: every decimal when they
// end and fit, else as many as fit once its trailing zeros are dropped; none
// when even its whole part is wider than the display.
std::optional<int> casasNoVisor(const Numero& valor);

// The display's text of a value: rounded at casasNoVisor, without trailing
// zeros ("3,33333333333333", "1477,45544378906"); none when it cannot be shown.
std::optional<QString> textoNoVisor(const Numero& valor);

// A text typed into a cell with its decimal point made a comma: every "."
// becomes ",", unless the text is a number with thousands marks as the money
// format writes them ("1.234,50", "-12.345,6"), whose points stay, so that
// every text a cell writes comes back from an input box as it was.
QString virgulaDecimal(const QString& resposta);

// The display's text of a result: casas > 0 gives exactly that many decimals;
// otherwise a value with decimals keeps one at most (the pattern "0.#", none
// when it rounds away) and a whole value shows its digits.
QString Formata_Valor(const Numero& valor, int casas);

// A text read as the calculator reads its display and cells (the utility
// layer's number reading: a comma makes "." thousands marks, blanks are
// skipped, the leading number counts); 0 for a text that holds none.
Numero leNumero(const QString& texto);

// A value worked out holds at most about this many digits (numerator and
// denominator each): beyond is an overflow, which counts 0, so that no chain of
// products can grow a value without bound.
inline constexpr int MaxBitsCalculados = 1400;
bool dentroDoAlcance(const Numero& valor);

// The value of a text that is a number and nothing else (blanks around it, a
// sign, digits with "." and "," marks and an exponent); none for an empty or
// non-numeric text.
std::optional<Numero> numeroDaCelula(const QString& texto);

// The whole part taken downward: -0,5 gives -1.
Numero parteInteira(const Numero& valor);
bool ehInteiro(const Numero& valor);

// The value near enough to draw (the chart's bars).
inline double aproximado(const Numero& valor) { return valor.get_d(); }

}  // namespace tavelo::calc
