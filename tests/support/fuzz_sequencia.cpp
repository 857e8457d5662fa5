// libFuzzer target: bytes as a sequence of messages, moves and hub answers
// through one program's dispatcher (the check linked in), ending on the hub's 2071.
#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "support/sequence_check.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Its own arguments: the application would take out those it knows of
  // libFuzzer's. It lives as long as the process, for the widgets of every input.
  static int qArgc = 1;
  static char* qArgv[] = {(*argv)[0], nullptr};
  (void)argc;
  new QApplication(qArgc, qArgv);
  // The empty sequence installs the demo and reads its lessons once: that takes
  // longer than an input may, and is no input's doing.
  const QString problema = tavelo::test::verificaSequencia(nullptr, 0);
  if (!problema.isEmpty()) {
    std::fprintf(stderr, "%s\n", problema.toUtf8().constData());
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const QString problema = tavelo::test::verificaSequencia(dados, tamanho);
  if (!problema.isEmpty()) {
    std::fprintf(stderr, "%s\n", problema.toUtf8().constData());
    std::abort();
  }
  return 0;
}
