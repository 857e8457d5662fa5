#include "common/util/random_source.h"

#include <chrono>
#include <cmath>

namespace tavelo {

RandomSource::RandomSource() { Randomize(); }

void RandomSource::Randomize() {
  if (semente_) {
    gerador_.seed(*semente_);
    return;
  }
  std::random_device device;
  gerador_.seed(static_cast<std::mt19937::result_type>(
      device() ^ std::chrono::steady_clock::now().time_since_epoch().count() ^
      std::chrono::system_clock::now().time_since_epoch().count()));
}

std::optional<double> RandomSource::given() {
  if (!fixed_) return std::nullopt;
  const double r = fixed_();
  return (r >= 0 && r < 1) ? r : 0;
}

// 32 random bits over 2^32: never 1, so a draw never passes its upper bound.
double RandomSource::Rnd() {
  if (const auto r = given()) return *r;
  return static_cast<double>(gerador_()) / 4294967296.0;
}

float RandomSource::RndSingle() {
  if (fixed_) {
    // A given double close below 1 may round to 1 as a single.
    const float r = static_cast<float>(fixed_());
    return (r >= 0 && r < 1) ? r : 0;
  }
  return float(gerador_() >> 8) * (1.0f / 16777216.0f);
}

int RandomSource::Entre(int a, int b) {
  return static_cast<int>(std::floor((static_cast<double>(b) - a + 1) * Rnd() + a));
}

void RandomSource::fixSeed(quint32 seed) {
  semente_ = seed;
  gerador_.seed(seed);
}

void RandomSource::release() { semente_.reset(); }

}  // namespace tavelo
