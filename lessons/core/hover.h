#pragma once
// The pointer's resting place and the sound it asks for: an item's name is
// spoken once when the pointer arrives on it (at the next tick of the 2-second
// timer) and not again until the pointer has been on another item. Item 0 is
// the exception the runner always had: after it has played the state resets,
// so it plays again at the next movement over it.
#include <optional>

namespace tavelo::lessons {

enum class FonteHover { Botoes, Sequencia };

struct AlvoHover {
  FonteHover fonte;
  int indice;
};

class EstadoHover {
 public:
  // The pointer is on item k of the buttons or of the breadcrumb.
  void sobre(FonteHover fonte, int k) {
    fonte_ = fonte;
    indice_ = k;
  }
  // Choosing an item or a breadcrumb slot forgets the hover.
  void limpa() { indice_ = -1; }
  int indice() const { return indice_; }
  FonteHover fonte() const { return fonte_; }
  int ultimo() const { return ultimo_; }

  // One tick: the item whose sound must play now, if any. toca is told the
  // target and answers false when that item does not exist, which clears the
  // hover as an error of the tick did.
  template <typename Toca>
  void tick(Toca&& toca) {
    if (ultimo_ != indice_ && indice_ >= 0) {
      if (!toca(AlvoHover{fonte_, indice_})) indice_ = -1;
    }
    if (indice_ == 0 && ultimo_ == 0) {
      indice_ = -1;
      ultimo_ = -1;
    } else {
      ultimo_ = indice_;
    }
  }

 private:
  int indice_ = -1;
  FonteHover fonte_ = FonteHover::Botoes;
  int ultimo_ = 0;
};

}  // namespace tavelo::lessons
