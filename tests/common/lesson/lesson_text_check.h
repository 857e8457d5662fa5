#pragma once
// Shared by the fuzz target and the random-text test: sample lesson texts, a
// mutation step, and the properties every text must keep through the reader
// and the writer.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace tavelo::lesson {

// A few well-formed and half-formed lesson texts to start from.
QStringList lessonTextSeeds();

// One random edit: a tag, a number or a random character inserted, a span
// deleted or doubled.
QString mutateLessonText(const QString& text, QRandomGenerator& rng);

// Reads the text, checks the lesson's invariants, writes it and reads the
// written text back. Returns what went wrong, empty when nothing did.
QString checkLessonText(const QString& text);

}  // namespace tavelo::lesson
