/*
 * Implements the piece table's bounds and flat storage, and two helpers of Aula. The table keeps
 * its parts row by row in one vector of (hi1-lo1+1)*(hi2-lo2+1) parts. Each index goes through
 * offset, which checks it with contains and maps (i, j) to a place in that vector. Redim replaces
 * the storage whole, and Redimensiona_Pecas builds a new 1-based table and copies the parts both
 * tables share.
 */
#include "common/lesson/estr_peca.h"

#include <algorithm>

#include "common/util/msgbox.h"

namespace tavelo::lesson {

void PieceTable::redim(int lo1, int hi1, int lo2, int hi2) {
  const auto validLower = [](int lo) { return lo == 0 || lo == 1; };
  if (!validLower(lo1) || !validLower(lo2))
    throw std::invalid_argument("piece table lower bound must be 0 or 1");
  if (hi1 < lo1 || hi2 < lo2) throw std::invalid_argument("piece table upper bound below its lower bound");
  const std::size_t rows = static_cast<std::size_t>(hi1 - lo1 + 1);
  const std::size_t cols = static_cast<std::size_t>(hi2 - lo2 + 1);
  // The new storage is built before anything changes, so a failed allocation leaves the old table
  // and its bounds as they were.
  std::vector<SubPeca> parts(rows * cols);
  parts_.swap(parts);
  lo1_ = lo1;
  hi1_ = hi1;
  lo2_ = lo2;
  hi2_ = hi2;
  dimensioned_ = true;
}

// A default table is never dimensioned, with bounds 1..0 and no parts.
void PieceTable::clear() { *this = PieceTable(); }

int PieceTable::lbound(int dim) const {
  if (!dimensioned_) throw std::out_of_range("piece table not dimensioned");
  if (dim != 1 && dim != 2) throw std::out_of_range("piece table has two dimensions");
  return dim == 1 ? lo1_ : lo2_;
}

int PieceTable::ubound(int dim) const {
  if (!dimensioned_) throw std::out_of_range("piece table not dimensioned");
  if (dim != 1 && dim != 2) throw std::out_of_range("piece table has two dimensions");
  return dim == 1 ? hi1_ : hi2_;
}

bool PieceTable::contains(int i, int j) const {
  return dimensioned_ && i >= lo1_ && i <= hi1_ && j >= lo2_ && j <= hi2_;
}

std::size_t PieceTable::offset(int i, int j) const {
  if (!contains(i, j)) throw std::out_of_range("piece index out of bounds");
  const std::size_t cols = static_cast<std::size_t>(hi2_ - lo2_ + 1);
  // For bounds 0..2 by 1..3, cols is 3, and (2, 1) maps to 2*3 + 0 = 6.
  return static_cast<std::size_t>(i - lo1_) * cols + static_cast<std::size_t>(j - lo2_);
}

bool Aula::Estrutura_Vazia(int tipo) const {
  switch (tipo) {
    case EstruturaModos: return !Modos.isDimensioned();
    case EstruturaPecas: return !Pecas.isDimensioned();
    case EstruturaOpcoes: return !Opcoes.isDimensioned();
    // An unknown kind is reported as not empty, so a caller that skips empty arrays goes on.
    default: MsgBox(QStringLiteral("Tipo de estrutura inválida!"), vbInformation); return false;
  }
}

bool Aula::Redimensiona_Pecas(int nLinhas, int nColunas) {
  if (nLinhas < 1 || nColunas < 1) return false;
  // Every part starts marked new; a copied part then overwrites Nova with the old part's value.
  PieceTable grown(nLinhas, nColunas);
  for (int i = 1; i <= nLinhas; ++i)
    for (int j = 1; j <= nColunas; ++j) grown(i, j).Nova = true;
  if (Pecas.isDimensioned()) {
    // Only the parts that fit in both tables move; index 0 has no place in the new one.
    const int rows = std::min(Pecas.ubound(1), nLinhas);
    // For an old table 1..3 by 1..5 grown to 2 by 7, parts (1..2, 1..5) are copied, row 3 is
    // dropped and columns 6..7 stay new.
    const int cols = std::min(Pecas.ubound(2), nColunas);
    for (int i = 1; i <= rows; ++i)
      for (int j = 1; j <= cols; ++j) grown(i, j) = Pecas(i, j);
  }
  Pecas = std::move(grown);
  return true;
}

}  // namespace tavelo::lesson
