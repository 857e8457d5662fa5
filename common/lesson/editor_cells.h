#pragma once
// What a key or an input-box answer does to the grid cell editor's cells,
// without the widget: the dialog applies the result to its grid.
#include <QChar>
#include <QString>

namespace tavelo::lesson {

// Number of columns the cell editor uses (0..15); the last one is wide.
inline constexpr int EditorColumns = 16;

// The outcome of one key press on the current cell.
struct CellKeyResult {
  QString text;          // the cell's new text
  bool painted = false;  // the cell takes the grid's font and the light-red fore colour
  int row = 0;           // the current cell afterwards
  int col = 0;
};

// key is the typed character (backspace is u'\b'); rowCount bounds the move
// down so that the current row never leaves the grid.
CellKeyResult cellKeyPress(const QString& cellText, QChar key, int row, int col, int rowCount);

// The cell text for an input-box answer: every "." becomes ",".
QString cellValueFromAnswer(const QString& answer);

}  // namespace tavelo::lesson
