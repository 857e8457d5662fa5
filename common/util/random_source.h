#pragma once
// The suite's random source: a uniform generator of values in [0, 1), reseeded
// from the clock (the player at the start of every shuffle, the calculator once
// per lesson). Tests either fix a seed, and every reseed then restarts the same
// sequence, or give the draws themselves.
#include <QtGlobal>

#include <functional>
#include <optional>
#include <random>

namespace tavelo {

class RandomSource {
 public:
  // Draws given by a test instead of the generator.
  using Fixed = std::function<double()>;

  RandomSource();
  // Draws come from the function; one outside [0, 1) reads as 0.
  explicit RandomSource(Fixed fixed) : fixed_(std::move(fixed)) {}

  // Reseeds: from the clock, or from the fixed seed while one is set.
  void Randomize();
  // A fresh value in [0, 1).
  double Rnd();
  // A fresh value in [0, 1) as a single: 24 random bits, so it never rounds up to 1.
  float RndSingle();
  // A whole number from a to b: floor((b - a + 1) x r + a).
  int Entre(int a, int b);

  // Fixes the seed (tests); release() goes back to the clock.
  void fixSeed(quint32 seed);
  void release();

 private:
  std::optional<double> given();

  std::mt19937 gerador_;
  std::optional<quint32> semente_;
  Fixed fixed_;
};

// Holds a fixed seed on a source for its lifetime.
class FixedSeed {
 public:
  FixedSeed(RandomSource& fonte, quint32 seed) : fonte_(fonte) { fonte_.fixSeed(seed); }
  ~FixedSeed() { fonte_.release(); }
  FixedSeed(const FixedSeed&) = delete;
  FixedSeed& operator=(const FixedSeed&) = delete;

 private:
  RandomSource& fonte_;
};

}  // namespace tavelo
