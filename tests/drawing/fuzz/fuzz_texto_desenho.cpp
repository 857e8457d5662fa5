// Any bytes, taken as a drawing text both as UTF-8 and as Windows-1252, must go
// through the reader and the writer without a fault, keep at most 200 objects
// and read back the same once written; the same bytes as the editor's options
// line and as a hub's games reply parse without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/util/ansi.h"
#include "texto_desenho_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QString& text : {QString::fromUtf8(bytes), tavelo::fromAnsi(bytes)}) {
    QString problem = tavelo::drawing::checkDrawingText(text);
    if (problem.isEmpty()) problem = tavelo::drawing::checkOptionsAndGamesReply(text);
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
      std::abort();
    }
  }
  return 0;
}
