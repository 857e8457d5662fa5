/*
 * Slot 0 of the array is never used, so slots 1..20 are indexed directly, and a lesson code of 0
 * marks a slot as free.
 */
#include "stories/core/memoria_historias.h"

namespace tavelo::stories {

int MemoriaHistorias::procura(double codAula) const {
  if (codAula == 0) return 0;
  for (int i = 1; i <= kSlots; ++i) {
    if (slots_[std::size_t(i)].Cod_Aula == codAula) return i;
  }
  return 0;
}

int MemoriaHistorias::ocupa(double codAula) {
  if (codAula == 0) return 0;
  for (int i = 1; i <= kSlots; ++i) {
    HistoriaGuardada& s = slots_[std::size_t(i)];
    if (s.Cod_Aula == 0) {
      s.Cod_Aula = codAula;
      // A reused slot starts with an empty sequence.
      s.Sequencia.clear();
      return i;
    }
  }
  return 0;
}

void MemoriaHistorias::grava(int slot, int n) {
  // Slots outside 1..20, slot 0 included, are ignored, so a story that got no slot records
  // nothing.
  if (slot < 1 || slot > kSlots) return;
  slots_[std::size_t(slot)].Sequencia += QString::number(n) + QLatin1Char(';');
}

void MemoriaHistorias::libera(int slot) {
  if (slot < 1 || slot > kSlots) return;
  slots_[std::size_t(slot)] = HistoriaGuardada{};
}

}  // namespace tavelo::stories
