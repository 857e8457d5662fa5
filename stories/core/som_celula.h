#pragma once
// A cell's sound (Toca_Som): the sub-piece's sound name found in the media
// folders and played once on the device of its extension. A new sound cuts
// off the one still playing; nothing is reported when a sound cannot play.
#include <QString>

namespace tavelo {
class Tavelo_Ruvo;
}

namespace tavelo::stories {

class SomCelula {
 public:
  // placaSom: the machine has a sound output (tested once at start).
  SomCelula(const Tavelo_Ruvo& configuracao, bool placaSom) : cfg_(configuracao), placaSom_(placaSom) {}
  void Toca_Som(const QString& nome);

 private:
  const Tavelo_Ruvo& cfg_;
  bool placaSom_;
};

}  // namespace tavelo::stories
