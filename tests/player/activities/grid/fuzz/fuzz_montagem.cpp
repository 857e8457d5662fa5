// Any bytes as a clipboard answer and a mode entry of the grid's authoring
// panel, as UTF-8 and as Windows-1252, and as the letters of a grid that is
// harvested and written as a lesson: no fault, and the lesson reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "common/util/ansi.h"
#include "montagem_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QString& text : {QString::fromUtf8(bytes), tavelo::fromAnsi(bytes)}) {
    if (!tavelo::player::grade::test::checkPanelText(text).isEmpty()) std::abort();
  }
  return 0;
}
