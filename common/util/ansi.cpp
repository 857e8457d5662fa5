#include "common/util/ansi.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tavelo {
namespace {

// Debian's Qt is built with ICU, whose windows-1252 converter keeps every byte
// (the five unassigned ones map to C1 controls), so the round trip is exact.
QStringDecoder& decoder() {
  thread_local QStringDecoder d("windows-1252", QStringConverter::Flag::Stateless);
  return d;
}

QStringEncoder& encoder() {
  thread_local QStringEncoder e("windows-1252", QStringConverter::Flag::Stateless);
  return e;
}

}  // namespace

QString fromAnsi(const QByteArray& bytes) {
  auto& d = decoder();
  if (!d.isValid()) return QString::fromLatin1(bytes);
  return d.decode(bytes);
}

QByteArray toAnsi(const QString& text) {
  auto& e = encoder();
  if (!e.isValid()) return text.toLatin1();
  return e.encode(text);
}

}  // namespace tavelo
