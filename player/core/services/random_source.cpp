/*
 * Wraps a Mersenne Twister that is reseeded from the clock or, while fixSeed holds, from the fixed
 * seed, so every shuffle restarts a known sequence in tests.
 */
#include "player/core/services/random_source.h"

#include <chrono>
#include <cmath>

namespace tavelo::player {

void RandomSource::Randomize() {
  if (semente_) {
    gerador_.seed(*semente_);
    return;
  }
  gerador_.seed(static_cast<std::mt19937::result_type>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^
      std::chrono::system_clock::now().time_since_epoch().count()));
}

// 32 random bits over 2^32: never 1, so a draw never passes its upper bound.
double RandomSource::Rnd() { return static_cast<double>(gerador_()) / 4294967296.0; }

// Draws a whole number in [a, b]. E.g. a 2, b 4: 3 × Rnd() + 2 lies in [2, 5), and floor gives 2,
// 3 or 4.
int RandomSource::Entre(int a, int b) {
  return static_cast<int>(std::floor((static_cast<double>(b) - a + 1) * Rnd() + a));
}

void RandomSource::fixSeed(quint32 seed) {
  semente_ = seed;
  gerador_.seed(seed);
}

void RandomSource::release() { semente_.reset(); }

}  // namespace tavelo::player
