#pragma once
// Shared by the save fuzz target and the random-save test: a scratch manager
// on the lesson fixture, sample 2119 texts, a mutation step, and the rule that
// every text is stored or rejected whole.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace tavelo::manager::test {

// Lesson texts as the lesson programs write them, for lessons of the fixture.
QStringList saveSeeds();

// One random edit: a tag, a number or a character inserted, a span deleted or doubled.
QString mutateSave(const QString& text, QRandomGenerator& rng);

// Reads and stores the text on a manager made once per process; a rejected
// text must leave the lesson's rows as they were, a stored one must hold each
// sub-piece it sent (when it removes none). Returns what went wrong, empty
// when nothing did.
QString checkSave(const QString& text);

}  // namespace tavelo::manager::test
