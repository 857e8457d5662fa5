#pragma once
// The domino's rules, apart from its form: the board of 5 rows of 11 cells,
// where a tile fits (each half against its neighbours' values, the other half
// beside, before, below or above the clicked cell), the board and hand layout
// in twips, and which cell lies under a drop.
#include <QString>

#include <array>
#include <optional>

#include "player/activities/shared/retangulo_twips.h"

namespace tavelo::player {

class RegrasDomino {
 public:
  static constexpr int kColunas = 11;
  static constexpr int kLinhas = 5;
  static constexpr int kCasas = kColunas * kLinhas;  // cells 0 to 54
  // The hand holds nine tiles; a longer lesson deals its first nine.
  static constexpr int kMaxPecas = 9;

  // Two values go together when they are equal or either is empty.
  static bool valoresCombinam(const QString& a, const QString& b) {
    return a == b || a.isEmpty() || b.isEmpty();
  }

  // The value of a board cell; every cell off the board is empty.
  QString valorCasa(int c) const;
  // Empties the board.
  void limpa() { casas_.fill(QString()); }

  // Judges the tile whose clicked half (value vm) is dropped on cell c and
  // whose other half has the value vo; when it fits, lays both halves and
  // gives the other half's cell.
  std::optional<int> encaixa(const QString& vm, const QString& vo, int c);

  // How many tiles of a lesson the hand deals.
  static int pecasDistribuidas(int nPecas) {
    return nPecas < 0 ? 0 : (nPecas > kMaxPecas ? kMaxPecas : nPecas);
  }

  // The board's cells from the first cell's place and size (twips): cell c at
  // row c / 11 and column c mod 11.
  static RetanguloTwips casa(int c, const RetanguloTwips& primeira);
  // The lowest cell whose rectangle (edges included) holds the point; -1 when none.
  static int casaNoPonto(double x, double y, const RetanguloTwips& primeira);
  // Tile k (from 0) of the hand: its first half (segunda false) or its second.
  static RetanguloTwips metade(int k, bool segunda);

 private:
  // Whether a half of value v fits on cell p, every neighbour tested but `fora`.
  bool cabe(const QString& v, int p, int fora) const;

  std::array<QString, kCasas> casas_{};
};

}  // namespace tavelo::player
