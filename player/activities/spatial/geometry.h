#pragma once
// A control's place on its form, in the form's own units (twips for the
// steering game and the balance, the play area's 0..100 for the path).
#include <QRectF>

namespace tavelo::player::spatial {

struct Caixa {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;

  double right() const { return Left + Width; }
  double bottom() const { return Top + Height; }
  QRectF rect() const { return {Left, Top, Width, Height}; }
  bool operator==(const Caixa&) const = default;
};

}  // namespace tavelo::player::spatial
