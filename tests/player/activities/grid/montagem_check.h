#pragma once
// Shared by the fuzz target and the random-text test of the authoring panel:
// what every clipboard answer and mode entry must keep, and a grid typed from
// the same text harvested and written as a lesson that reads back the same.
#include <QString>

namespace tavelo::player::grade::test {

// Returns what went wrong, empty when nothing did.
QString checkPanelText(const QString& texto);

}  // namespace tavelo::player::grade::test
