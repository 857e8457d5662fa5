#pragma once
// The grid's cells without widgets: numbering, sizes and places in twips of the
// grid picture, the size header of a lesson, the layout of each lesson type and
// the fitting of the cells' font. Cells are numbered from 1 row by row; cell 0
// is the hidden template.
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

namespace tavelo::player::grade {

// The grid picture's height and its width for each lesson type, in twips.
inline constexpr double AlturaFundo = 6525;
inline constexpr double LarguraNormal = 8700;
inline constexpr double LarguraExtendida = 11400;
// Cells are drawn this much larger than their pitch, so neighbours share a border.
inline constexpr double SobraCelula = 10;
// The most cells a grid may have: cell numbers are 16-bit.
inline constexpr int MaxCelulas = 32767;

// Rows and columns read from the header text "rows/cols": each count is the
// numeric value of its part rounded to a whole number (halves to the even one);
// 0 (or less), a missing part or a value outside 16 bits gives 10.
struct Tamanho {
  int linhas = 10;
  int colunas = 10;
};
Tamanho tamanhoDoCabecalho(const QString& texto);
// What keeps a crossword of that size from being laid out, in the words its
// start's refusal and its editor's save both say; empty when it can be.
QString recusaDoTamanho(const Tamanho& t);

// Where the end button and the correction list stand for a lesson type in play
// (1 "Extendido", any other value "Normal"), and how wide the grid picture is.
struct Disposicao {
  double larguraFundo = LarguraNormal;
  QPointF btFim;
  QPointF cmbModoExec;
};
Disposicao disposicaoDoTipo(int tipo);
// The end button's place in authoring for a type chosen in the type list.
QPointF btFimMontagem(bool extendido);

class Geometria {
 public:
  Geometria() = default;
  Geometria(int linhas, int colunas, double larguraFundo, double alturaFundo = AlturaFundo) {
    dimensiona(linhas, colunas, larguraFundo, alturaFundo);
  }

  // Tamanho_Celulas' arithmetic: cell count and pitch for the picture's size.
  void dimensiona(int linhas, int colunas, double larguraFundo, double alturaFundo = AlturaFundo);

  int Linhas() const { return linhas_; }
  int Colunas() const { return colunas_; }
  // Linhas x Colunas, as a wide number: a lesson may ask for more than a grid holds.
  qint64 Celulas() const { return qint64(linhas_) * colunas_; }
  double AlturaCelula() const { return altura_; }
  double LarguraCelula() const { return largura_; }
  double larguraFundo() const { return larguraFundo_; }
  double alturaFundo() const { return alturaFundo_; }

  double Celula_Left(int i) const;
  double Celula_Top(int i) const;
  int Raster(int linha, int coluna) const { return (linha - 1) * colunas_ + coluna; }
  // The cell's label: its corner and a size SobraCelula larger than the pitch.
  QRectF retangulo(int i) const;
  // The cell under a point of the grid picture (twips from its top-left
  // corner): the whole part of the point over the pitch, clamped to the grid.
  int Celula_Do_Ponto(double x, double y) const;
  // The cell's row and column (1-based).
  int linhaDe(int i) const;
  int colunaDe(int i) const;

 private:
  int linhas_ = 0, colunas_ = 0;
  double altura_ = 0, largura_ = 0;
  double larguraFundo_ = 0, alturaFundo_ = AlturaFundo;
};

// The next whole number not below x.
int Ceil(double x);

// Acerta_Fonte's loop: from 20 points down while a line of text in that size
// is higher than 0.9 of the cell's height (twips), never below 1 point.
int tamanhoDaFonte(double alturaCelula, const std::function<double(int pontos)>& alturaDaLinha);

}  // namespace tavelo::player::grade
