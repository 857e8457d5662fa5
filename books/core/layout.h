#pragma once
// The screen grid in twips: the measures of a cell from the page area and the
// grid size, the cell measures moved to a line and column, and where each
// cell's figure, text, sound button and animation button go in each of the
// three layouts. Cell k is on line j, column i (both from 1) with
// k = (i - 1) * lines + (j - 1): the cells run down each column first, so in a
// two-column book the left column is the left page.
#include <QString>

namespace tavelo::books {

// The measures of a cell, whole twips.
struct MedidasCelula {
  long LarguraFig = 0;
  long AlturaFig = 0;
  long TopoFig = 0;
  long EsquerdaFig = 0;
  long LarguraTxt = 0;
  long AlturaTxt = 0;
  long TopoTxt = 0;
  long EsquerdaTxt = 0;
  long LarguraCel = 0;
  long AlturaCel = 0;

  bool operator==(const MedidasCelula&) const = default;
};

// The measures of the cell on line 1, column 1 of a page area of that size.
// Each is rounded to a whole twip, halves to the even one; a few factors are
// single-precision numbers, which decides values that fall on a half.
MedidasCelula Calcula_Medidas(double tabWidth, double tabHeight, int linhas, int colunas);

// The measures moved to the cell on that line and column (both from 1).
MedidasCelula Ajusta_Limites(int linha, int coluna, MedidasCelula m);

// The three layouts: one page per cell (any activity but "1"), and the
// two-page book in one big cell or in a grid.
enum class LayoutKind { OnePage, TwoPagesOneCell, TwoPagesGrid };

// The layout of a book: by its activity text and the column and line numbers
// of the grid controls.
LayoutKind layoutKind(const QString& modo, int colunas, int linhas);

// The background picture of a layout ("livro" or "livro2").
QString backgroundKey(LayoutKind kind);

struct TwipsRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  bool operator==(const TwipsRect&) const = default;
};

struct CellLayout {
  TwipsRect figure;
  TwipsRect text;
  TwipsRect sound;
  TwipsRect animation;
};

// What a cell's layout needs besides its measures.
struct GridLayout {
  LayoutKind kind = LayoutKind::OnePage;
  double tabWidth = 0;
  double tabHeight = 0;
  int colunas = 1;         // the columns control's number
  int linhas = 1;          // the lines control's number
  int activityCode = 0;    // the lesson's activity code (3: tall figure)
  double buttonWidth = 0;  // the sound and animation buttons
  double buttonHeight = 0;
};

// The places of cell k, whose measures have been moved to its line and column.
// Sums of the figure's place are taken in single precision, as the controls
// hold them.
CellLayout cellLayout(const GridLayout& g, const MedidasCelula& c, int k);

// The places of every cell of a grid of linhas x colunas, in cell order.
QList<CellLayout> gridLayout(const GridLayout& g, int linhas, int colunas);

}  // namespace tavelo::books
