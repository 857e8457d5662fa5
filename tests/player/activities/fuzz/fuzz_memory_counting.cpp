// Any bytes, taken as a typed answer against a model, as a lesson text (as
// UTF-8 and as Windows-1252) and as the pupil's moves, must go through the
// memory, counting and composition rules without a fault and keep each rules
// class's invariants.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/util/ansi.h"
#include "player/activities/memory_counting_rules_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QString& text : {QString::fromUtf8(bytes), tavelo::fromAnsi(bytes)}) {
    // The first line is the model, the rest the answer.
    QString problem = tavelo::player::checkTypedAnswer(text.section(QLatin1Char('\n'), 0, 0),
                                                       text.section(QLatin1Char('\n'), 1));
    if (problem.isEmpty()) problem = tavelo::player::checkMemoryCountingRules(text, bytes);
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
      std::abort();
    }
  }
  return 0;
}
