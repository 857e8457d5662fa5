// Any bytes as a grid lesson text, as UTF-8 and as Windows-1252: the marker
// engine (a start and a restart), the filling and the judging end without a
// fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "common/util/ansi.h"
#include "grade_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QString& text : {QString::fromUtf8(bytes), tavelo::fromAnsi(bytes)}) {
    if (!tavelo::player::grade::test::checkGradeText(text).isEmpty()) std::abort();
  }
  return 0;
}
