#pragma once
// What every line of a figure list must give, whatever its bytes: a target
// inside the installed suite folder and figure places inside the disc's figure
// folder or the installed one, never elsewhere. Shared by the fuzz target and
// the bounded random test.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace tavelo::setup {

// The first broken rule for the list text, or empty.
QString checkFigureList(const QString& text);

// Lines the random test starts from and mutates.
QStringList figureListSeeds();
QString mutateFigureLine(const QString& line, QRandomGenerator& rng);

}  // namespace tavelo::setup
