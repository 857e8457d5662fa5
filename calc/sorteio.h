#pragma once
// Random-number codes: a cell text holding "<RN" and a code name stands for a
// number drawn anew at each run ("<RND>" a number from 10 to 99 ...).
#include <QString>

#include <cstdint>
#include <functional>
#include <random>

namespace tavelo::calc {

// The source of the draws: a number r with 0 <= r < 1. The program's source is
// a Mersenne Twister seeded once per lesson; tests give r.
class RandomSource {
 public:
  using Fixed = std::function<float()>;

  RandomSource();
  // Draws come from the function (a test's r) instead of the generator.
  explicit RandomSource(Fixed fixed) : fixed_(std::move(fixed)) {}

  // Seeds the generator afresh (once per lesson).
  void seed();
  void seed(std::uint32_t value) { engine_.seed(value); }
  float next();

 private:
  std::mt19937 engine_;
  Fixed fixed_;
};

// The number a cell's code stands for, as text with a decimal comma; the
// empty text when the text holds no "<RN" (upper case) or an unknown code.
// The code name is the text after the first "<" of the part before the first
// ">" (the whole text when it has none), in any case.
QString Sorteia_Numero(const QString& texto, RandomSource& source);

}  // namespace tavelo::calc
