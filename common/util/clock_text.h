#pragma once
// The clock text of the suite's marks files: "HH:mm:ss.zzz", from one reading
// of the clock (the thousandths belong to the same second).
#include <QString>
#include <QTime>

namespace tavelo {

inline QString clockText(const QTime& hora) { return hora.toString(QStringLiteral("HH:mm:ss.zzz")); }
inline QString clockText() { return clockText(QTime::currentTime()); }

}  // namespace tavelo
