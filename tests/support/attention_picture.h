#pragma once
// The attention form as the pupil sees it: the passing item on the left, the
// target on the right, each drawn the same way, so that they match pixel for
// pixel when the passing item is the target.
#include <QImage>
#include <QRect>

namespace tavelo::test {

inline constexpr QRect kAttentionPassing(32, 32, 283, 183);
inline constexpr QRect kAttentionTarget(376, 32, 283, 183);

// Whether a picture of the form's window shows the target as the passing item.
inline bool attentionShowsTarget(const QImage& img) {
  if (img.isNull() || !img.rect().contains(kAttentionTarget)) return false;
  const QImage a = img.copy(kAttentionPassing), b = img.copy(kAttentionTarget);
  int differ = 0, drawn = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      differ += a.pixel(x, y) != b.pixel(x, y);
      drawn += b.pixel(x, y) != b.pixel(0, 0);
    }
  // Two boxes not yet painted at a lesson's start are equal too.
  return drawn > a.width() * a.height() / 100 && differ < a.width() * a.height() / 100;
}

}  // namespace tavelo::test
