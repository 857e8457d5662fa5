#pragma once
// Drives the lesson runner's core with arbitrary bytes: messages of codes
// 2059 to 2129 whose texts are the demo's replies, mutations of them or any
// bytes, and the pupil's clicks, keys and pointer, while an in-test manager
// answers every list request. Used by the libFuzzer target and by a bounded
// random test where libFuzzer is not available.
#include <cstddef>
#include <cstdint>

namespace tavelo::lessons::teste {

// Runs one input; aborts (through a failed check) when the core's screen model
// breaks one of its rules.
void verificaEntrada(const uint8_t* dados, size_t tamanho);

}  // namespace tavelo::lessons::teste
