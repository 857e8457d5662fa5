/*
 * Turns a strip count and a number of squares per strip into the board's grid in board units. It
 * then cuts that grid into figure and text cells for each activity kind, and sizes and places the
 * palette figures in twips.
 */
#include "stories/core/geometria.h"

#include <cmath>

namespace tavelo::stories {

int arredonda(double x) { return static_cast<int>(std::nearbyint(x)); }

QList<double> GeometriaQuadro::meios() const {
  QList<double> ys;
  for (int t = 0; t <= Linhas_Quadro - 2; ++t) ys.append((t + 1) * double(Altura_Linha));
  return ys;
}

QList<double> GeometriaQuadro::linhas() const {
  QList<double> ys;
  for (int i = 1; i <= Qtde_Linhas; ++i) ys.append(i * Tam_Quadrado);
  return ys;
}

QList<double> GeometriaQuadro::colunas() const {
  QList<double> xs;
  for (int j = 1; j <= Qtde_Colunas; ++j) xs.append(j * Tam_Quadrado);
  return xs;
}

GeometriaQuadro Monta_Quadro(float Linhas_Quadro, float Divisoes_Linha) {
  GeometriaQuadro g;
  g.Linhas_Quadro = Linhas_Quadro < 1 ? 1.0f : Linhas_Quadro;
  // Example: 2 strips of 8 squares give strips 500 high, squares of 62.5, 16 horizontal lines, a
  // scale height of 1000 and 32 columns across 2000.
  g.Altura_Linha = arredonda(g.alturaEscala / g.Linhas_Quadro);
  g.Tam_Quadrado = g.Altura_Linha / double(Divisoes_Linha);
  g.Qtde_Linhas = arredonda(g.Altura_Linha / g.Tam_Quadrado * g.Linhas_Quadro);
  // The height becomes whole lines of squares: with 3 strips of 8, each strip is 333 high, squares
  // are 41.625 and the height is 24 × 41.625 = 999.
  g.alturaEscala = g.Tam_Quadrado * g.Qtde_Linhas;
  g.Qtde_Colunas = g.larguraEscala / g.Tam_Quadrado;
  g.larguraEscala = g.Qtde_Colunas * g.Tam_Quadrado;
  return g;
}

LayoutCelulas Monta_Celulas(const GeometriaQuadro& g, int CodAtividade, float Divisoes_Linha) {
  LayoutCelulas l;
  // Kind 2 keeps two squares of each strip for the text under the figures.
  l.Divisoes_Linha = CodAtividade == 2 ? Divisoes_Linha - 2 : Divisoes_Linha;
  const double tam = g.Tam_Quadrado;
  const double lado = tam * l.Divisoes_Linha;
  // Each cell is lado wide with a gap of one square after it, so c cells need c·lado + (c−1)·tam.
  // Example: squares of 62.5 and lado 500 give floor(2000/562.5) = 3 cells, 1625 wide, and a
  // factor of 0.8125.
  int c = static_cast<int>(std::floor(g.larguraEscala / (lado + tam)));
  if (c * lado + (c - 1) * tam > g.larguraEscala) --c;
  l.Colunas_Quadro = c;
  // With no whole cell (c is 0) the factor stays 1.
  if (c >= 1) l.fatorLargura = (c * lado + (c - 1) * tam) / g.larguraEscala;
  // Rounding halves to even means 2.5 strips make 2 rows of cells.
  const int strips = arredonda(g.Linhas_Quadro);

  if (CodAtividade == 1 || CodAtividade == 2) {
    for (int r = 1; r <= strips; ++r) {
      const double y = (r - 1) * double(g.Altura_Linha);
      double x = 0;
      for (int col = 1; col <= c; ++col) {
        const QRectF figura(x, y, lado, lado);
        l.figuras.append(figura);
        // The text box fills the rest of the strip under its figure: with 500-high strips and a
        // 375 side it is 125 high.
        if (CodAtividade == 2) l.textos.append(QRectF(x, y + lado, lado, g.Altura_Linha - lado));
        x += lado + tam;
      }
    }
    // Only kinds 1 and 2 set the count; every other kind leaves it empty.
    l.Num_Celulas = int(l.figuras.size());
  } else if (CodAtividade == 3) {
    for (int r = 1; r <= strips; ++r) {
      l.textos.append(QRectF(0, (r - 1) * double(g.Altura_Linha), g.larguraEscala, g.Altura_Linha));
    }
  }
  return l;
}

int tamanhoFigura(int m, int larguraTabela, int alturaTabela) {
  if (m < 1) m = 1;
  const int g = CursorPaleta::kIntervalo;
  // The row's share of the width, less the gaps, is capped by the height: 4 sub-pieces give 2120,
  // which is over 1900, so 2400 − 650 = 1750; 10 give 788, and any size of 1000 or less becomes
  // 800.
  int s = static_cast<int>(std::floor(double(larguraTabela - 2 * g * m) / m));
  if (alturaTabela - 500 < s) s = alturaTabela - (3 * g + 500);
  if (s <= 1000) s = 800;
  return s;
}

void CursorPaleta::avanca() {
  // With a side of 1750 the figures start at x 100, 1900, 3700 and 5500; the next would be at
  // 7300, and 7300 + 1800 passes 8880, so it wraps to x 100 and y 2300.
  x_ += s_ + kIntervalo;
  if (largura_ < x_ + s_ + kIntervalo) {
    x_ = 100;
    y_ += s_ + kIntervalo;
  }
}

}  // namespace tavelo::stories
