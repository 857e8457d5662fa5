#pragma once
// Numbers of the spatial activities: texts of the lesson read as numbers, whole
// numbers taken the way the forms take them, and timer intervals.
#include <QString>

#include <cmath>
#include <limits>

#include "common/util/text_routines.h"

namespace tavelo::player::spatial {

// The nearest whole number, halves to the even neighbour. A value that is not
// a number gives 0 and one beyond the range the nearest bound, so a lesson's
// bad number never reaches an undefined conversion.
inline int wholeNumber(double valor) {
  if (std::isnan(valor)) return 0;
  constexpr double maximo = std::numeric_limits<int>::max();
  constexpr double minimo = std::numeric_limits<int>::min();
  if (valor >= maximo) return std::numeric_limits<int>::max();
  if (valor <= minimo) return std::numeric_limits<int>::min();
  return static_cast<int>(std::nearbyint(valor));
}

// The whole part of a number (its floor), with the same care.
inline long long wholePart(double valor) {
  if (std::isnan(valor)) return 0;
  constexpr double limite = 9.0e18;
  if (valor >= limite) return static_cast<long long>(limite);
  if (valor <= -limite) return -static_cast<long long>(limite);
  return static_cast<long long>(std::floor(valor));
}

// A number read from a lesson text that is not finite reads 0.
inline double finiteOrZero(double valor) { return std::isfinite(valor) ? valor : 0.0; }

// The number at the start of a lesson text ("." as decimal mark, 0 without one).
inline double numberAtStart(const QString& texto) { return leadingNumber(texto); }

// A number an author types into the editors' boxes (a piece's time or speed,
// a region's points): the number the text begins with, "," or "." as the
// decimal mark. Every such number of a lesson is read by this one routine.
inline double decimalAtStart(const QString& texto) { return Valor_Decimal(texto); }

// The seconds of a step in a lesson text (a piece's speed).
inline double stepSeconds(const QString& texto) { return decimalAtStart(texto); }

// The longest interval a timer takes.
inline constexpr int kMaxTimerMs = 65535;

// A timer interval from milliseconds: 0 for 0 or less (the timer never ticks),
// at most kMaxTimerMs.
inline int timerInterval(double milissegundos) {
  const int ms = wholeNumber(milissegundos);
  if (ms <= 0) return 0;
  return ms > kMaxTimerMs ? kMaxTimerMs : ms;
}

}  // namespace tavelo::player::spatial
