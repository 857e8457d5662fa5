#include "player/activities/jigsaw/picture_clip.h"

namespace tavelo::player {

QImage PictureClip::GraphicCell(int n) const {
  if (picture_.isNull() || Rows < 1 || Cols < 1 || n < 0 || n >= Rows * Cols) return QImage();
  const int linha = n / Cols;
  const int coluna = n % Cols;
  const qint64 w = picture_.width();
  const qint64 h = picture_.height();
  // Cell edges spread the picture's pixels over the grid without gaps.
  const int x0 = static_cast<int>(coluna * w / Cols);
  const int x1 = static_cast<int>((coluna + 1) * w / Cols);
  const int y0 = static_cast<int>(linha * h / Rows);
  const int y1 = static_cast<int>((linha + 1) * h / Rows);
  return picture_.copy(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace tavelo::player
