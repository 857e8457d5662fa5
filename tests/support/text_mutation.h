#pragma once
// One random change to a text, for the random tests and fuzz targets of the
// suite's text formats: one of the format's pieces inserted, any character
// inserted, a run removed, or a run of up to longestRepeat characters repeated.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace tavelo::test {

inline QString mutateWithPieces(const QString& text, QRandomGenerator& rng, const QStringList& pieces,
                                int longestRepeat) {
  QString out = text;
  const qsizetype at = out.isEmpty() ? 0 : qsizetype(rng.bounded(int(out.size()) + 1));
  switch (rng.bounded(4)) {
    case 0: out.insert(at, pieces.at(int(rng.bounded(pieces.size())))); break;
    case 1: out.insert(at, QChar(char16_t(rng.bounded(1, 0xD7FF)))); break;
    case 2: out.remove(at, qsizetype(rng.bounded(1, 12))); break;
    default: out.insert(at, out.mid(at, qsizetype(rng.bounded(1, longestRepeat)))); break;
  }
  return out;
}

}  // namespace tavelo::test
