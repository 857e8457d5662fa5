#pragma once
// Number conversions of the drawing editor: every rounding halves to the even
// neighbour; values beyond a target's range are held at its bounds, so that
// outside text can never overflow a field.
#include <QtGlobal>

#include <cmath>
#include <limits>

namespace tavelo::drawing {

inline double arredonda(double v) { return std::isfinite(v) ? std::nearbyint(v) : 0; }

inline qint16 inteiro16(double v) {
  const double r = arredonda(v);
  if (r < std::numeric_limits<qint16>::min()) return std::numeric_limits<qint16>::min();
  if (r > std::numeric_limits<qint16>::max()) return std::numeric_limits<qint16>::max();
  return static_cast<qint16>(r);
}

inline qint32 inteiro32(double v) {
  const double r = arredonda(v);
  if (r < std::numeric_limits<qint32>::min()) return std::numeric_limits<qint32>::min();
  if (r > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
  return static_cast<qint32>(r);
}

inline float simples(double v) {
  if (!std::isfinite(v)) return 0;
  const double m = std::numeric_limits<float>::max();
  return static_cast<float>(v < -m ? -m : (v > m ? m : v));
}

}  // namespace tavelo::drawing
