#pragma once
// Drives the player's dispatcher with a sequence of messages read from bytes:
// the codes a hub sends (any code of the range and outside it) with the demo's
// lesson texts and changes of them, the pupil's moves (next, previous, end,
// answers, keys), and a hub that answers now, later or never. The sequence ends
// with the hub's 2071. Used by the libFuzzer target and by the bounded random
// test that stands in for it.
#include <QString>

#include <cstddef>
#include <cstdint>

namespace tavelo::player::test {

// Empty when the sequence held; otherwise what went wrong.
QString verificaSequencia(const std::uint8_t* dados, std::size_t tamanho);

}  // namespace tavelo::player::test
