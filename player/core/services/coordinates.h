#pragma once
// Lesson coordinates and regions. A lesson position is a pair of percentages of
// the background control: X from its left edge (0) to its right edge (100), Y
// from its bottom edge (0) to its top edge (100). Screen positions are in the
// control's own units (twips, 15 per pixel), from its top-left corner, Y down.
// A region is a closed polygon written as points "x/y" joined by "&".
#include <QString>

#include "common/util/twips.h"

namespace tavelo::player {

// The conversions, on the control's width or height in its own units. Each
// intermediate result is kept in single precision, as the lessons were measured.
float Perc_X(float x, float largura);
float Perc_Y(float y, float altura);
float Perc_X2(float pct, float largura);
float Perc_Y2(float pct, float altura);

// The region part of a piece's contour field: the text before its first "@".
QString Regiao_Contorno(const QString& contorno);

// True when the point (px, py) lies inside the region text. A text without "&"
// is no region. The polygon closes back to its first point unless its last point
// repeats it; a trailing "&" adds nothing. On an axis-parallel edge the point
// counts as inside on the left and bottom sides and outside on the right and top.
bool Dentro_Poligono(const QString& regiao, float px, float py);

}  // namespace tavelo::player
