#pragma once
// Shared by the fuzz target and the random test: any lesson text through the
// lesson reader and each activity's rules (their start, then moves chosen by
// the given bytes), checking that every rules class keeps its own invariants.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavelo::player {

// Returns what went wrong, empty when nothing did.
QString checkActivityRules(const QString& texto, const QByteArray& movimentos);

// Lesson texts of the kinds to start from.
QStringList activityLessonSeeds();

}  // namespace tavelo::player
