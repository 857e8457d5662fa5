// Any bytes, taken as text both as UTF-8 and as Windows-1252, must go through
// the pickers' clipboard answers, the path's reader and walk, and the regions
// of the balance and the steering game without a fault, keeping their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/util/ansi.h"
#include "spatial_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QString& text : {QString::fromUtf8(bytes), tavelo::fromAnsi(bytes)}) {
    const QString problem = tavelo::player::test::checkSpatialText(text);
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
      std::abort();
    }
  }
  return 0;
}
