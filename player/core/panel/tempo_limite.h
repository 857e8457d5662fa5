#pragma once
// The players' time limit: one tick per second; the lesson finishes on the tick
// that passes the limit. The count starts again at every lesson, and the
// remaining-time bar's fraction stays within 0 to 1 (a limit of 0 finishes at
// the first tick without dividing by it).
namespace tavelo::player {

class TimeLimit {
 public:
  void reinicia() { ticks_ = 0; }
  // One tick: true when the limit is passed.
  bool tique(int limite) {
    ++ticks_;
    return ticks_ > limite;
  }
  // The part of the bar that remains, 0 to 1.
  double fracao(int limite) const {
    if (limite <= 0 || ticks_ >= limite) return 0.0;
    return double(limite - ticks_) / limite;
  }
  int ticks() const { return ticks_; }

 private:
  int ticks_ = 0;
};

}  // namespace tavelo::player
