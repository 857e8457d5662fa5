#pragma once
// Shared by the fuzz target and the random-text test: grid lesson texts to
// start from, a mutation step, and what every text must keep through the
// marker engine, a restart and the filling and judging of the grid.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace tavelo::player::grade::test {

QStringList gradeSeeds();

// One random edit: a marker, a field separator, a "!" or a number inserted, a
// span deleted or doubled.
QString mutateGrade(const QString& texto, QRandomGenerator& rng);

// Reads the lesson text, runs the engine twice (a start and a restart) and
// fills and judges the grid in every mode. Returns what went wrong, empty when
// nothing did.
QString checkGradeText(const QString& texto);

}  // namespace tavelo::player::grade::test
