/*
 * Converts between Windows-1252 bytes and QString, going through Latin-1 for pure ASCII. Reports
 * the characters a text would lose in Windows-1252, using a set built by decoding all 256 bytes.
 * Reads text files by byte order mark, then by UTF-8 validity, then as Windows-1252.
 */
#include "common/util/ansi.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace tavelo {
namespace {

// Debian's Qt is built with ICU, whose windows-1252 converter keeps every byte
// (the five unassigned ones map to C1 controls), so the round trip is exact.
QStringDecoder& decoder() {
  // Each thread gets its own converter object, created on its first use.
  thread_local QStringDecoder d("windows-1252", QStringConverter::Flag::Stateless);
  return d;
}

QStringEncoder& encoder() {
  thread_local QStringEncoder e("windows-1252", QStringConverter::Flag::Stateless);
  return e;
}

// Most texts are plain ASCII, where both code pages agree: skip the converter.
bool isAscii(const QByteArray& bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool isAscii(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

// The characters the code page holds: the 256 bytes decoded.
const QSet<char16_t>& ansiCharacters() {
  // Built once, on first use, by decoding every byte value.
  static const QSet<char16_t> set = [] {
    QByteArray all;
    for (int b = 0; b <= 0xFF; ++b) all.append(static_cast<char>(b));
    QSet<char16_t> s;
    for (QChar c : fromAnsi(all)) s.insert(c.unicode());
    return s;
  }();
  return set;
}

}  // namespace

QString fromAnsi(const QByteArray& bytes) {
  // ASCII bytes mean the same in Latin-1 and Windows-1252.
  if (isAscii(bytes)) return QString::fromLatin1(bytes);
  auto& d = decoder();
  // When no windows-1252 converter is available, the bytes are read as Latin-1.
  if (!d.isValid()) return QString::fromLatin1(bytes);
  return d.decode(bytes);
}

QByteArray toAnsi(const QString& text) {
  if (isAscii(text)) return text.toLatin1();
  auto& e = encoder();
  if (!e.isValid()) return text.toLatin1();
  return e.encode(text);
}

QStringList notCarriedByAnsi(const QString& text) {
  QStringList found;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // Plain ASCII passes, but the zero character is always reported.
    if (c.unicode() != 0 && c.unicode() < 0x80) continue;
    const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    const QString character = text.mid(i, pair ? 2 : 1);
    if (pair) ++i;
    // A surrogate pair is always reported, since every decoded byte is a single BMP character. A
    // lone surrogate is not in the set either, so it is reported too.
    if (!pair && c.unicode() != 0 && ansiCharacters().contains(c.unicode())) continue;
    // Each character is listed once, at its first place.
    if (!found.contains(character)) found << character;
  }
  return found;
}

QString fromTextFile(const QByteArray& bytes) {
  if (const auto bom = QStringConverter::encodingForData(bytes)) {
    // The decoder drops the mark itself.
    QStringDecoder d(*bom);
    return d.decode(bytes);
  }
  if (isAscii(bytes)) return QString::fromLatin1(bytes);
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  // Any decoding error sends the bytes to Windows-1252. For example, "é" as C3 A9 reads as UTF-8,
  // while a lone E9 byte does not.
  if (!utf8.hasError()) return text;
  return fromAnsi(bytes);
}

QString fromTextFilePart(const QByteArray& file, qsizetype from, qsizetype size, qsizetype* markSize) {
  std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(file);
  qsizetype mark = 0;
  if (encoding) {
    // The mark's length by encoding: 3 bytes for UTF-8, 4 for either UTF-32, 2 for UTF-16.
    mark = *encoding == QStringConverter::Utf8                                                ? 3
           : *encoding == QStringConverter::Utf32LE || *encoding == QStringConverter::Utf32BE ? 4
                                                                                              : 2;
  } else if (!isAscii(file)) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    (void)utf8.decode(file);
    if (!utf8.hasError()) encoding = QStringConverter::Utf8;
  }
  if (markSize) *markSize = mark;
  // A negative start gives an empty part. Offsets skip the mark: with a UTF-8 mark, from 5 and
  // size 10 take bytes 8 to 17.
  const QByteArray part = from < 0 ? QByteArray() : file.mid(mark + from, size);
  if (!encoding) return fromAnsi(part);
  QStringDecoder d(*encoding, QStringConverter::Flag::Stateless);
  return d.decode(part);
}

}  // namespace tavelo
