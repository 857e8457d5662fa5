// libFuzzer target: bytes as a sequence of messages, moves and hub answers
// through the drawing editor's dispatcher, ending on the hub's 2071.
#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/drawing/sequencia_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  static int argc = 1;
  static char nome[] = "fuzz_drawing_sequencia";
  static char* argv[] = {nome, nullptr};
  static const bool plataforma = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
  }();
  (void)plataforma;
  static QApplication app(argc, argv);
  const QString problema = tavelo::drawing::test::verificaSequencia(dados, tamanho);
  if (!problema.isEmpty()) {
    std::fprintf(stderr, "%s\n", problema.toUtf8().constData());
    std::abort();
  }
  return 0;
}
