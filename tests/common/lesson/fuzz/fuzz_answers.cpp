// Any bytes as a logged answer text (LG_Resp), as UTF-8 and as Windows-1252:
// the counting ends without a fault and never counts more answers than the
// text has record ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/lesson/answers.h"
#include "common/util/ansi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QString& text : {QString::fromUtf8(bytes), tavelo::fromAnsi(bytes)}) {
    const tavelo::AnswerCounts n = tavelo::countAnswers(text);
    if (n.right < 0 || n.wrong < 0 || n.right + n.wrong > text.count(QLatin1Char(';'))) std::abort();
  }
  return 0;
}
