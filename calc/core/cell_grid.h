#pragma once
// A grid of cell texts with the per-cell background colour and emphasis that
// the calculator's grids use, without a widget: the exercise grid, the answer
// key and the worksheet hold their cells here, indexed (row, column) from 0
// with the title row inside the matrix. Reads outside the grid give the empty
// text and writes outside it are dropped, so no reference can reach past it.
// A cell holds its text and nothing behind it: every formula and code reads a
// cell by the text it shows (lido), so a value written rounded is read as
// written, as the pupil reads it.
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <vector>

#include "calc/core/numeros.h"

namespace tavelo::calc {

// Colours are &HBBGGRR& values (blue, green, red).
inline constexpr qint32 CorPadrao = -1;            // the grid's own background
inline constexpr qint32 CorVerdeClaro = 0x00FF00;  // cells to fill in
inline constexpr qint32 CorVermelha = 0x0000FF;    // wrong entries
inline constexpr qint32 CorCinza = 0xC0C0C0;       // an emptied worksheet

class CellGrid {
 public:
  CellGrid() = default;
  // fixedRows: the title rows at the top, which are never the current cell.
  CellGrid(int rows, int cols, int fixedRows = 0) : fixedRows_(fixedRows) {
    resize(rows, cols);
    row = std::min(fixedRows, std::max(rows - 1, 0));
  }

  // New dimensions; cells inside both keep their content.
  void resize(int rows, int cols);
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  bool contains(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }

  QString text(int row, int col) const;
  void setText(int row, int col, const QString& text);
  qint32 color(int row, int col) const;
  void setColor(int row, int col, qint32 bgr);
  bool emphasis(int row, int col) const;
  void setEmphasis(int row, int col, bool on);

  // Every cell empty, with the default colour and no emphasis.
  void clear();

  int fixedRows() const { return fixedRows_; }

  // The grid's font as a whole is bold.
  bool bold = false;
  // The current cell: inside the grid, below the title rows.
  int row = 0;
  int col = 0;
  void select(int r, int c) {
    if (contains(r, c) && r >= fixedRows_) {
      row = r;
      col = c;
    }
  }

  bool operator==(const CellGrid&) const = default;

 private:
  struct Cell {
    QString text;
    qint32 color = CorPadrao;
    bool emphasis = false;
    bool operator==(const Cell&) const = default;
  };
  int fixedRows_ = 0;
  int rows_ = 0;
  int cols_ = 0;
  std::vector<Cell> cells_;
};

// How a cell's text counts where a formula or a code reads it.
enum class Leitura {
  Inicial,     // plain formulas and blocks: its leading number, 0 for none
  BrancoZero,  // place-value codes and a pupil's answer: a number and nothing else, 0 when blank
  Estrita,     // pairs and free entries: a number and nothing else, none when blank
};

// A cell as every formula and code reads it: the text it shows, read as a
// number the way `como` says; none for a text that is no number there.
std::optional<Numero> lido(const CellGrid& grade, int row, int col, Leitura como);

}  // namespace tavelo::calc
