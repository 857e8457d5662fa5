// Any bytes as a page: decoded as the viewer decodes pages, then the picture
// paths rewritten; no fault, and a rewritten page is left as it is by a second
// rewriting (its values are file URLs by then).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/html/page_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString page = tavelo::decodePage(bytes);
  const QString once = tavelo::resolvePagePaths(page, QStringLiteral("/tmp/pagina"));
  if (tavelo::resolvePagePaths(once, QStringLiteral("/tmp/pagina")) != once) std::abort();
  return 0;
}
