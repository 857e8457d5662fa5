#pragma once
// Shared by the request fuzz target and the random-request test: a scratch
// manager on the catalogue fixture, sample request texts, a mutation step,
// and what every reply must keep whatever the text.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace tavelo::manager::test {

// Request texts of every list code to start from.
QStringList requestSeeds();

// One random edit: a separator, a number or a character inserted, a span
// deleted or doubled.
QString mutateRequest(const QString& text, QRandomGenerator& rng);

// Sends the text with every list, history and choice code to a manager on the
// catalogue fixture (made once per process) and checks the replies: rows
// closed by CR LF, "" for a path that is not whole numbers, the script media
// echoing the code asked, history rows naming a script code, no message box.
// Returns what went wrong, empty when nothing did.
QString checkRequest(const QString& text);

}  // namespace tavelo::manager::test
