#pragma once
// Drives the drawing editor's dispatcher with a sequence of messages read from
// bytes: the hub's codes with drawing lesson lines of the demo and changes of
// them, the pupil's next, previous, end and save, and a hub that answers now,
// later or never. The sequence ends with the hub's 2071. Used by the libFuzzer
// target and by the bounded random test that stands in for it.
#include <QString>

#include <cstddef>
#include <cstdint>

namespace tavelo::drawing::test {

// Empty when the sequence held; otherwise what went wrong.
QString verificaSequencia(const std::uint8_t* dados, std::size_t tamanho);

}  // namespace tavelo::drawing::test
