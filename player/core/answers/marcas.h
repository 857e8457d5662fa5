#pragma once
// The marks file: one time-stamped line per event for research recordings
// (marksLine, common/util/clock_text.h). The file is opened, appended and
// closed for every mark.
#include <QString>
#include <QTime>

#include "common/util/clock_text.h"

namespace tavelo::player {

// Appends linha to the file arquivo (a suite path); an empty name writes
// nothing; a file that cannot be created gives a beep. Returns whether it wrote.
bool appendMarksLine(const QString& arquivo, const QString& linha);

}  // namespace tavelo::player
