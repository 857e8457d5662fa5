// libFuzzer entry: arbitrary bytes as the teacher windows' replies and boxes.
#include <cstddef>
#include <cstdint>

#include "tests/lessons/respostas_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  tavelo::lessons::teste::verificaRespostas(dados, tamanho);
  return 0;
}
