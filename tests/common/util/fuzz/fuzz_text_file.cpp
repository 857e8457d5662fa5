// Any bytes as a text file: no fault; without a byte order mark the text read
// is written back as the same bytes in the encoding it was read in (UTF-8 or
// Windows-1252), so nothing of a file is lost or changed by reading it.
#include <QStringConverter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/util/ansi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString text = tavelo::fromTextFile(bytes);
  if (!QStringConverter::encodingForData(bytes) && text.toUtf8() != bytes && tavelo::toAnsi(text) != bytes)
    std::abort();
  return 0;
}
