#pragma once
// The cell formula evaluator: works out every formula cell of a grid, as the
// formula list names them, and writes the result into the cell. On the
// worksheet it judges each pupil's entry first: a wrong one is marked and
// stays as the pupil wrote it.
//
// The formula list holds one entry per formula cell, "column!row!text;"
// (grid column and row from 0). The grammar is a fixed one, read by hand:
// - plain: column letters with optional row numbers joined by "+", "-", "x",
//   "*" and "/", worked strictly from left to right («<A1+B1xC1>»);
// - block: one operator over a range of the cell's own column («<[+D(1:5)]>»)
//   or row («<[*L(0:2)]>», columns from 0);
// - pair: a cell with a second cell or a number («<[C(1,1)+C(1,2)]>»,
//   «<[C(2,3)\2]>»), where "/" and "%" give 0 with a 0 operand and "\" keeps
//   the first operand unless the quotient is whole;
// - free entry «<<>>»: whatever number the pupil writes.
// A formula reads every cell by the text it shows (lido), a formula cell
// as it stands once checked (confereCelula), wherever it lies (a total
// above the rows it adds). Values are exact inside one formula; only the
// text a cell writes rounds: the money format's cents, or a quotient whose
// decimals never end at CasasDeDizima. A check also works every formula out
// with exact values all the way (each formula cell exact, as the keypad
// chains them), the second reference an answer may be right against.
#include <QString>

#include "calc/core/numeros.h"

namespace tavelo::calc {

class CellGrid;

// modo 3 is the worksheet: each pupil's entry is judged in the cell's own
// decimals against both references, a right one written as the cell writes
// her figure, a wrong one marked and kept; elsewhere (the answer key) the
// values worked from the figures the sheet shows are only written. reais
// writes results in the money format.
void Avalia_Formula(CellGrid& grade, const QString& listaFormulas, int modo, bool reais);

// Whether a pupil's answer is the value in the decimals its cell writes it
// with (the money format's two; else every decimal, CasasDeDizima for one
// whose decimals never end), or in fewer where the keypad's display rounds it
// at fewer (casasNoVisor), each rounding judged apart: a value kept whole
// takes only itself, a rounded one any answer that rounds to it, so the exact
// value, the cell's text and what the keypad shows are right, and an answer
// off by more than that rounding is wrong. Every judged answer goes through
// here.
bool respostaCerta(const Numero& resposta, const Numero& valor, bool reais);

// A formula cell once worked out to `valor` from the figures the sheet shows
// and to `exato` with exact values all the way: whether the pupil's entry in
// it (on the grid at row, col) is right, that is right (respostaCerta)
// against either, so that she may work from the sheet's figures or chain the
// keypad; and the text the cell then holds, which is what every formula reads
// there: her answer where it is right (her own figure, from which she worked
// the cells that read it), else the value; either as the cell writes a number
// (the money format's cents, else its digits). Where her cents would no longer
// be right (the display's figure on a half cent), a right answer is written as
// the value it was right against. A wrong, empty or wordy entry
// stays as she wrote it and counts as the value. Where nothing is judged
// (julga false: the answer key) the cell holds the value. Every road of the
// evaluator takes a formula cell's text here.
struct Conferida {
  bool certa = true;
  QString texto;
};
Conferida confereCelula(const CellGrid& grade, int row, int col, const Numero& valor, const Numero& exato,
                        bool aberto, bool julga, bool reais);

// The exact value of one formula text in a cell of the grid; aberto is set
// when the formula cannot be worked out (a pair with three or more references,
// an unknown operator, a non-numeric operand, a free entry that is no number):
// its value is 0 and the worksheet marks the cell whatever it holds.
Numero valorFormula(const CellGrid& grade, int row, int col, const QString& texto, bool* aberto = nullptr);

}  // namespace tavelo::calc
