#include "common/lesson/editor_cells.h"

namespace tavelo::lesson {

CellKeyResult cellKeyPress(const QString& cellText, QChar key, int row, int col, int rowCount) {
  CellKeyResult r{cellText, false, row, col};
  if (key == u'\b') {
    r.text.chop(1);
    return r;
  }
  if (col >= EditorColumns - 1) {  // the wide last column collects a whole text
    r.text += key;
    return r;
  }
  r.text = QString(key);
  r.painted = true;
  if (col < EditorColumns - 2) {
    r.col = col + 1;
  } else {
    r.col = 0;
    // The move down stops at row 10, and never leaves a grid with fewer rows.
    if (row <= 9 && row + 1 < rowCount) r.row = row + 1;
  }
  return r;
}

QString cellValueFromAnswer(const QString& answer) {
  QString value = answer;
  value.replace(u'.', u',');
  return value;
}

}  // namespace tavelo::lesson
