#pragma once
// Cuts a picture into a grid of equal cells, counted from 0 row by row. The
// jigsaw keeps one for its puzzle picture and reads the file again only when
// the picture's path (the tag) changes.
#include <QImage>
#include <QString>

namespace tavelo::player {

class PictureClip {
 public:
  // The path of the picture held ("" for none).
  QString Tag;
  int Rows = 1;
  int Cols = 1;

  void setPicture(const QImage& imagem) { picture_ = imagem; }
  const QImage& picture() const { return picture_; }
  // Cell n of the Rows x Cols grid; a null image without a picture or for a
  // cell outside the grid.
  QImage GraphicCell(int n) const;

 private:
  QImage picture_;
};

}  // namespace tavelo::player
