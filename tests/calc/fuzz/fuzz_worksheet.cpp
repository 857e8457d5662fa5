// Any bytes, cut into the cell texts of a 21 by 10 worksheet, must go through
// the sheet's build and the formula evaluator without a fault, without a
// reach past the sheet and with a finite number in every formula cell.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "worksheet_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString problem = tavelo::calc::test::checkWorksheet(tavelo::calc::test::cellsFromBytes(bytes));
  if (!problem.isEmpty()) {
    std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
    std::abort();
  }
  return 0;
}
