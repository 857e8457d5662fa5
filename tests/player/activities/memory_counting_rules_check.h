#pragma once
// Shared by the fuzz target and the random test: typed answers against any
// model, and any lesson text through the memory, counting and composition
// rules (their start, then moves chosen by the given bytes), checking that each
// rules class keeps its own invariants.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavelo::player {

// Returns what went wrong, empty when nothing did.
QString checkMemoryCountingRules(const QString& texto, const QByteArray& movimentos);

// A model against an answer: the judging must not fail, and an answer built
// from the model (each "*" given one letter) must be right.
QString checkTypedAnswer(const QString& modelo, const QString& resposta);

// Lesson texts of the three kinds to start from.
QStringList memoryCountingLessonSeeds();

}  // namespace tavelo::player
