#pragma once
// The story board's layout, apart from its widgets: the board's strips, grid
// and cells in board units (a user scale of 2000 by 1000), and the palette
// figures' sizes and places in twips inside the tab control.
#include <QList>
#include <QPoint>
#include <QRectF>

#include <optional>

namespace tavelo::stories {

inline constexpr double kLarguraEscala = 2000;
inline constexpr double kAlturaEscala = 1000;
// The board's width in twips before each set-up narrows it to its cells.
inline constexpr int kLarguraPic = 12000;
// The tab control of the palette, in twips.
inline constexpr int kLarguraTabela = 8880;
inline constexpr int kAlturaTabela = 2400;

// Whole number nearest to x, halves to the even one.
int arredonda(double x);

// The board's scale and lines (Monta_Quadro).
struct GeometriaQuadro {
  float Linhas_Quadro = 2;  // strips, at least 1
  int Altura_Linha = 0;     // one strip's height
  double Tam_Quadrado = 0;  // one grid square's side
  int Qtde_Linhas = 0;      // horizontal grid lines Lin(1..)
  double Qtde_Colunas = 0;  // vertical grid lines Col(1..)
  double larguraEscala = kLarguraEscala;
  double alturaEscala = kAlturaEscala;

  // y of the middle lines between strips (Meio 0 upward).
  QList<double> meios() const;
  // y of Lin(1..Qtde_Linhas) and x of Col(1..); the vertical lines run from
  // the top past the board's bottom.
  QList<double> linhas() const;
  QList<double> colunas() const;
};

GeometriaQuadro Monta_Quadro(float Linhas_Quadro, float Divisoes_Linha);

// The cells of one board kind (Monta_Celulas).
struct LayoutCelulas {
  float Divisoes_Linha = 8;        // after kind 2 takes two squares for the texts
  int Colunas_Quadro = 0;          // cells per strip
  double fatorLargura = 1;         // the board's width in twips is multiplied by it
  QList<QRectF> figuras;           // FrelG(1..): kinds 1 and 2
  QList<QRectF> textos;            // Texto(1..): under each figure (kind 2) or one strip each (kind 3)
  std::optional<int> Num_Celulas;  // none for the kinds without figure cells (the count stays as it was)
};

LayoutCelulas Monta_Celulas(const GeometriaQuadro& g, int CodAtividade, float Divisoes_Linha);

// The side of every palette figure of a piece with m sub-pieces, in twips.
int tamanhoFigura(int m, int larguraTabela = kLarguraTabela, int alturaTabela = kAlturaTabela);

// Walks the palette figures of one tab: each starts where the last ended, a
// gap apart, and wraps to a new row when the next one would cross the tab's width.
class CursorPaleta {
 public:
  explicit CursorPaleta(int s, int larguraTabela = kLarguraTabela) : s_(s), largura_(larguraTabela) {}
  QPoint posicao() const { return {x_, y_}; }
  int tamanho() const { return s_; }
  void avanca();

  static constexpr int kIntervalo = 50;

 private:
  int s_;
  int largura_;
  int x_ = 100;
  int y_ = 500;
};

}  // namespace tavelo::stories
