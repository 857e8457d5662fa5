#pragma once
// The clock text of the suite's marks files: "HH:mm:ss.zzz", from one reading
// of the clock (the thousandths belong to the same second), and their lines.
#include <QString>
#include <QTime>

#include "common/util/clock.h"

namespace tavelo {

inline QString clockText(const QTime& hora) { return hora.toString(QStringLiteral("HH:mm:ss.zzz")); }
inline QString clockText() { return clockText(Clock::time()); }

// One line of a marks file: the clock text, the code right-aligned in 8
// columns (eight "#" when longer), " :arq=" and a path when the mark carries
// one, CR LF. The player, the drawing editor and the manager write the same lines.
inline QString marksLine(const QTime& hora, int codigo, const QString& arquivo = QString()) {
  QString numero = QString::number(codigo);
  numero = numero.size() > 8 ? QString(8, QLatin1Char('#')) : numero.rightJustified(8, QLatin1Char(' '));
  QString linha = clockText(hora) + numero;
  if (!arquivo.isEmpty()) linha += QStringLiteral(" :arq=") + arquivo;
  return linha + QStringLiteral("\r\n");
}

}  // namespace tavelo
