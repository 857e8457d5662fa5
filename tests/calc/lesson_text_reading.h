#pragma once
// Reading back a lesson text the calculator sent: the pieces as the reader
// takes them, and each piece record's "new" flag, which the reader skips.
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tavelo::calc::test {

// The "new" flag of every piece record, by (piece, part).
inline QMap<QPair<int, int>, QString> newFlags(const QString& text) {
  QMap<QPair<int, int>, QString> flags;
  const QString pieces = text.section(QStringLiteral("<VAA>"), 0, 0);
  for (const QString& record : pieces.mid(pieces.indexOf(u')') + 1).split(QStringLiteral("<PÇ>"))) {
    const QStringList f = record.split(QStringLiteral("<SPÇ>"));
    if (f.size() < 14) continue;
    flags[{f[1].toInt(), f[2].toInt()}] = f[13];
  }
  return flags;
}

}  // namespace tavelo::calc::test
