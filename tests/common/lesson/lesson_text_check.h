#pragma once
// Shared by the fuzz target and the random-text test: sample lesson texts, a
// mutation step, and the properties every text must keep through the reader
// and the writer.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavelo::lesson {

// A few well-formed and half-formed lesson texts to start from.
QStringList lessonTextSeeds();

// One random edit: a tag, a number or a random character inserted, a span
// deleted or doubled.
QString mutateLessonText(const QString& text, QRandomGenerator& rng);

// Reads the text, checks the lesson's invariants, writes it and reads the
// written text back. Returns what went wrong, empty when nothing did.
QString checkLessonText(const QString& text);

// A check of a lesson text played with moves (bytes the check turns into
// clicks and keys): what went wrong, empty when nothing did.
using LessonMovesCheck = std::function<QString(const QString& text, const QByteArray& moves)>;
// Checks every seed without moves, then rounds of seeds edited up to five times
// with random moves, from a fixed random seed so that a failure repeats
// (TAVELO_SEMENTE gives another). The first problem with the text that gave
// it; empty when there was none.
QString firstProblemOfEditedLessons(quint32 randomSeed, const QStringList& seeds,
                                    const LessonMovesCheck& check, int rounds = 1500);

}  // namespace tavelo::lesson
