#pragma once
// The moves of the rules checks: bytes read in turn, starting over when they
// run out, each choosing among n possibilities.
#include <QByteArray>

#include <algorithm>

namespace tavelo::player {

class Movimentos {
 public:
  explicit Movimentos(const QByteArray& b) : b_(b) {}
  int proximo(int n) {
    if (n <= 0) return 0;
    const int v = b_.isEmpty() ? k_++ : static_cast<unsigned char>(b_.at(k_++ % b_.size()));
    return v % n;
  }
  bool vazio() const { return b_.isEmpty(); }
  int quantos() const { return std::min<int>(static_cast<int>(b_.size()), 64); }

 private:
  QByteArray b_;
  int k_ = 0;
};

}  // namespace tavelo::player
