/*
 * Stores the cells row by row in one flat vector, cell (r, c) at r × cols + c, and each accessor
 * checks contains before indexing, so reads outside give the defaults and writes outside do
 * nothing. lido turns a cell's shown text into a number through the reading rules of numeros.
 */
#include "calc/core/cell_grid.h"

#include <algorithm>

namespace tavelo::calc {

void CellGrid::resize(int rows, int cols) {
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  // The new cells start as defaults. The overlap of old and new sizes is copied, reading with the
  // old row stride and writing with the new one, because a change in columns moves the start of
  // every row.
  std::vector<Cell> cells(std::size_t(rows) * std::size_t(cols));
  for (int r = 0; r < std::min(rows, rows_); ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c)
      cells[std::size_t(r) * std::size_t(cols) + std::size_t(c)] =
          cells_[std::size_t(r) * std::size_t(cols_) + std::size_t(c)];
  cells_ = std::move(cells);
  rows_ = rows;
  cols_ = cols;
  // A current cell left outside the grid goes to column 0 of the first row under the titles,
  // clamped to the last row (row 0 when the grid has no rows).
  if (!contains(row, col)) {
    row = std::min(fixedRows_, std::max(rows - 1, 0));
    col = 0;
  }
}

QString CellGrid::text(int r, int c) const {
  return contains(r, c) ? cells_[std::size_t(r) * std::size_t(cols_) + std::size_t(c)].text : QString();
}

void CellGrid::setText(int r, int c, const QString& text) {
  if (!contains(r, c)) return;
  cells_[std::size_t(r) * std::size_t(cols_) + std::size_t(c)].text = text;
}

qint32 CellGrid::color(int r, int c) const {
  return contains(r, c) ? cells_[std::size_t(r) * std::size_t(cols_) + std::size_t(c)].color : CorPadrao;
}

void CellGrid::setColor(int r, int c, qint32 bgr) {
  if (contains(r, c)) cells_[std::size_t(r) * std::size_t(cols_) + std::size_t(c)].color = bgr;
}

bool CellGrid::emphasis(int r, int c) const {
  return contains(r, c) && cells_[std::size_t(r) * std::size_t(cols_) + std::size_t(c)].emphasis;
}

void CellGrid::setEmphasis(int r, int c, bool on) {
  if (contains(r, c)) cells_[std::size_t(r) * std::size_t(cols_) + std::size_t(c)].emphasis = on;
}

void CellGrid::clear() { std::fill(cells_.begin(), cells_.end(), Cell{}); }

std::optional<Numero> lido(const CellGrid& grade, int row, int col, Leitura como) {
  const QString t = grade.text(row, col);
  switch (como) {
    case Leitura::Inicial: return leNumero(t);
    case Leitura::BrancoZero:
      if (t.trimmed().isEmpty()) return Numero(0);
      return numeroDaCelula(t);
    case Leitura::Estrita: return numeroDaCelula(t);
  }
  return std::nullopt;
}

}  // namespace tavelo::calc
