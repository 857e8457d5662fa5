/*
 * Keeps the board's 55 cell values and judges drops against them. encaixa tests the clicked half
 * on its cell, then seeks a neighbouring free cell for the other half, and writes both values only
 * when one is found. The static helpers turn cell numbers into twip rectangles and back.
 */
#include "player/activities/domino/regras_domino.h"

namespace tavelo::player {
namespace {

bool mesmaLinha(int a, int b) { return a / RegrasDomino::kColunas == b / RegrasDomino::kColunas; }
bool naBorda(int p) { return p % RegrasDomino::kColunas == 0; }

}  // namespace

QString RegrasDomino::valorCasa(int c) const { return c >= 0 && c < kCasas ? casas_[c] : QString(); }

bool RegrasDomino::cabe(const QString& v, int p, int fora) const {
  // fora is the partner's cell, not yet written, so a tile's two halves need not match each other;
  // -1 tests every neighbour. Off-board cells read empty and so always match.
  auto vizinho = [&](int q) { return q == fora || valoresCombinam(v, valorCasa(q)); };
  // Cells 10 and 11 are not neighbours: left and right stay in the row.
  if ((p + 1) % kColunas != 0 && !vizinho(p + 1)) return false;
  if (!naBorda(p) && !vizinho(p - 1)) return false;
  return vizinho(p + kColunas) && vizinho(p - kColunas);
}

std::optional<int> RegrasDomino::encaixa(const QString& vm, const QString& vo, int c) {
  if (c < 0 || c >= kCasas || !valorCasa(c).isEmpty()) return std::nullopt;
  if (!cabe(vm, c, -1)) return std::nullopt;
  auto livre = [this](int q) { return q >= 0 && q < kCasas && valorCasa(q).isEmpty(); };
  int outra = -1;
  // The cells are tried right, left, below, then above; the first free one where the other half
  // fits wins.
  if ((c + 1) % kColunas != 0 && livre(c + 1) && cabe(vo, c + 1, c)) {
    outra = c + 1;
  } else if (!naBorda(c) && livre(c - 1) && cabe(vo, c - 1, c)) {
    outra = c - 1;
  } else if (c + kColunas < kCasas && livre(c + kColunas) && cabe(vo, c + kColunas, c)) {
    outra = c + kColunas;
  } else if (c - kColunas >= 0 && livre(c - kColunas) && cabe(vo, c - kColunas, c)) {
    outra = c - kColunas;
  }
  if (outra < 0) return std::nullopt;
  // The place is checked once more before both halves are laid.
  if (!livre(outra) || ((outra == c + 1 || outra == c - 1) && !mesmaLinha(outra, c))) return std::nullopt;
  casas_[outra] = vo;
  casas_[c] = vm;
  return outra;
}

RetanguloTwips RegrasDomino::casa(int c, const RetanguloTwips& p) {
  // Cell 23 lies in column 1, row 2: one width right of the first cell and two heights down.
  return {p.esquerda + (c % kColunas) * p.largura, p.topo + (c / kColunas) * p.altura, p.largura, p.altura};
}

int RegrasDomino::casaNoPonto(double x, double y, const RetanguloTwips& primeira) {
  for (int c = 0; c < kCasas; ++c) {
    if (casa(c, primeira).contem(x, y)) return c;
  }
  return -1;
}

RetanguloTwips RegrasDomino::metade(int k, bool segunda) {
  return {120.0 + 1320.0 * k, segunda ? 6120.0 : 5160.0, 975, 975};
}

}  // namespace tavelo::player
