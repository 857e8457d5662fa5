// Any bytes, taken as a figure list both as Windows-1252 and as UTF-8, must
// give targets and figure places that stay inside their folders.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/util/ansi.h"
#include "tests/setup/figure_list_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QString& text : {tavelo::fromAnsi(bytes), QString::fromUtf8(bytes)}) {
    const QString problem = tavelo::setup::checkFigureList(text);
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
      std::abort();
    }
  }
  return 0;
}
