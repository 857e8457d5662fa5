// Any bytes, taken as text both as UTF-8 and as Windows-1252, must go through
// the rich-text converter, the animation script reader and its play, and the
// book read and sent back, without a fault and keeping their properties.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "book_check.h"
#include "common/util/ansi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QString& text : {QString::fromUtf8(bytes), tavelo::fromAnsi(bytes)}) {
    const QString problem = tavelo::books::test::verificaTudo(text);
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
      std::abort();
    }
  }
  return 0;
}
