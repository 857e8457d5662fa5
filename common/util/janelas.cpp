/*
 * Holds the one installed Janelas seam in a function-local static; installing swaps it and returns
 * the previous one.
 */
#include "common/util/janelas.h"

namespace tavelo {
namespace {

Janelas*& instalada() {
  static Janelas* seam = nullptr;
  return seam;
}

}  // namespace

Janelas* janelas() { return instalada(); }

Janelas* instalaJanelas(Janelas* seam) {
  Janelas* antiga = instalada();
  instalada() = seam;
  return antiga;
}

}  // namespace tavelo
