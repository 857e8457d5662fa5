#pragma once
// The marks file: one time-stamped line per event for research recordings,
// "hh:mm:ss.mmm", the code right-aligned in 8 columns (eight "#" when longer),
// " :arq=" and a media path when the mark carries one, CR LF. The file is
// opened, appended and closed for every mark.
#include <QString>
#include <QTime>

namespace tavelo::player {

QString marksLine(const QTime& hora, int codigo, const QString& texto);

// Appends linha to the file arquivo (a suite path); an empty name writes
// nothing; a file that cannot be created gives a beep. Returns whether it wrote.
bool appendMarksLine(const QString& arquivo, const QString& linha);

}  // namespace tavelo::player
