// Any bytes as the file of kept runs: no fault, and whatever is read is
// written back as a file that reads the same runs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/log/kept_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto runs = tavelo::readKeptRuns(bytes);
  if (runs && tavelo::readKeptRuns(tavelo::keptRunsText(*runs)) != runs) std::abort();
  return 0;
}
