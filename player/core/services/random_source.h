#pragma once
// The player's random source (one per core, PlayerServices::aleatorio): a uniform
// generator of values in [0, 1), reseeded from the clock at the start of every shuffle. Tests fix a seed, and
// every reseed then restarts the same sequence, so a shuffle's result is known.
#include <QtGlobal>

#include <optional>
#include <random>

namespace tavelo::player {

class RandomSource {
 public:

  // Reseeds: from the clock, or from the fixed seed while one is set.
  void Randomize();
  // A fresh value in [0, 1).
  double Rnd();
  // A whole number from a to b: floor((b - a + 1) x r + a).
  int Entre(int a, int b);

  // Fixes the seed (tests); release() goes back to the clock.
  void fixSeed(quint32 seed);
  void release();

 private:
  std::mt19937 gerador_{std::random_device{}()};
  std::optional<quint32> semente_;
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

}  // namespace tavelo::player
