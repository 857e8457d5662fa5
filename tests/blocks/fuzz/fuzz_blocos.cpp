// Any bytes as a block file (Windows-1252, as the block runner reads them, and
// UTF-8): the parser, the lookups by code and the tip end without a fault, and
// what checkBlockText requires of a parse holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/util/ansi.h"
#include "tests/blocks/block_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QString& text : {tavelo::fromAnsi(bytes), QString::fromUtf8(bytes)}) {
    const QString problem = tavelo::blocks::test::checkBlockText(text);
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "%s\n", qUtf8Printable(problem));
      std::abort();
    }
  }
  return 0;
}
