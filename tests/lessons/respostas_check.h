#pragma once
// Feeds arbitrary text to the parsers of the teacher windows' replies and
// boxes: the performance sheet (2116), the courses (2113), a history or block
// line's path, the date boxes. Used by a libFuzzer target and by a bounded
// random test where libFuzzer is not available.
#include <cstddef>
#include <cstdint>

namespace tavelo::lessons::teste {

// Runs one input; aborts when a parser breaks one of its rules.
void verificaRespostas(const uint8_t* dados, size_t tamanho);

}  // namespace tavelo::lessons::teste
