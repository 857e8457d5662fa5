#pragma once
// Lessons for the calculator's tests, built in code.
#include <QString>

#include <initializer_list>
#include <tuple>

#include "common/lesson/estr_peca.h"

namespace tavelo::calc::test {

struct Piece {
  int row;
  int col;
  const char* text;
};

// A lesson of rows by cols pieces with the given texts, activity and mode.
inline lesson::Aula lessonWith(int rows, int cols, int atividade, int modo,
                               std::initializer_list<Piece> pieces) {
  lesson::Aula a;
  a.Pecas = lesson::PieceTable(rows, cols);
  for (const Piece& p : pieces) a.Pecas(p.row, p.col).Texto = QString::fromUtf8(p.text);
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = qint16(atividade);
  a.Modos(1).CodModo = qint16(modo);
  return a;
}

}  // namespace tavelo::calc::test
