// Any bytes, as a sequence of messages through the manager's dispatcher on
// the demo's databases: nothing doubled, lost or misfiled, never a fault.
#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/manager/dispatch_check.h"

namespace {

void failOn(const QString& problem) {
  if (problem.isEmpty()) return;
  std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static int argc = 1;
  static char name[] = "fuzz_dispatch";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);
  // The empty sequence installs the demo's databases once: that takes longer
  // than an input may, and is no input's doing.
  failOn(tavelo::manager::test::checkDispatch(QByteArray()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  failOn(tavelo::manager::test::checkDispatch(bytes));
  return 0;
}
