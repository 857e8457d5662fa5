#pragma once
// Colours as the suite stores them: a long &HBBGGRR& (red in the low byte,
// then green, then blue), as the databases, lesson texts and forms hold them,
// and the language's RGB() and QBColor() that produce such values. A value
// with the top bit set (&H80000000& + n) names the system's colour n.
#include <QColor>
#include <QtGlobal>

#include <algorithm>

namespace tavelo {

// red + 256 green + 65536 blue; a part above 255 counts as 255, below 0 as 0.
constexpr qint32 RGB(int red, int green, int blue) {
  return qint32(std::clamp(red, 0, 255) | (std::clamp(green, 0, 255) << 8) |
                (std::clamp(blue, 0, 255) << 16));
}

// The value of the 16 basic colours (0 black ... 7 light grey, 8 dark grey ...
// 15 bright white); black for any other number.
qint32 QBColor(int n);

// The colour of a stored value. The system's colours come from the
// application's palette (5 window background, 8 window text, 15 button face
// ...); an unknown system colour, or a negative value that is not one, gives the
// window background.
QColor colorFromBgr(qint64 value);

// The stored value of a colour (its alpha is dropped).
qint32 bgrFromColor(const QColor& color);

}  // namespace tavelo
