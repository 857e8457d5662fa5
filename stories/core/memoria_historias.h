#pragma once
// The stories met in this run (Memoria_Historias): up to 20 slots, each the
// lesson code of a story and the palette figures put on its board, in order.
// The board itself, as the pupil left it, is kept beside them by the story
// board (StoryBoard), slot by slot.
#include <QString>
#include <QStringList>

#include <array>

namespace tavelo::stories {

struct HistoriaGuardada {
  double Cod_Aula = 0;  // the whole lesson code; 0: the slot is free
  QString Sequencia;    // figure numbers, each followed by ";"
};

class MemoriaHistorias {
 public:
  static constexpr int kSlots = 20;

  // The slot (1..20) of the story with this code; 0 when none. Code 0 names
  // no story: it is the mark of a free slot.
  int procura(double codAula) const;
  // Gives the first free slot to the story and returns it; 0 when every slot
  // is taken or the code is 0.
  int ocupa(double codAula);
  // Appends figure n to the slot's sequence; slot 0 records nothing.
  void grava(int slot, int n);
  // Frees the slot (Cod_Aula 0, empty sequence).
  void libera(int slot);

  const HistoriaGuardada& slot(int i) const { return slots_.at(std::size_t(i)); }

 private:
  std::array<HistoriaGuardada, kSlots + 1> slots_{};
};

}  // namespace tavelo::stories
