// libFuzzer target: bytes as message sequences through the block runner's
// dispatcher (codes 2059 to 2129, replies and their mutations, script clicks,
// blocks opened); aborts when the walk leaves its script.
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/blocks/despachante_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_despachante_zududo";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  const QString problem = tavelo::blocks::test::verificaMensagens(data, size);
  if (!problem.isEmpty()) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(problem));
    std::abort();
  }
  return 0;
}
