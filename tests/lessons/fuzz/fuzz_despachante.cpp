// libFuzzer target: bytes as messages of any code and text, clicks, keys and
// pointer moves through the lesson runner's core beside an in-test manager.
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

#include "tests/lessons/despachante_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  static int argc = 1;
  static char nome[] = "fuzz_despachante";
  static char* argv[] = {nome, nullptr};
  static QCoreApplication app(argc, argv);
  tavelo::lessons::teste::verificaEntrada(dados, tamanho);
  return 0;
}
