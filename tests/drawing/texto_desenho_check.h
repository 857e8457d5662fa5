#pragma once
// What any text must give through the drawing-text reader and writer: no
// fault, at most 200 objects, and once written a drawing reads back the same
// (coordinates to single precision's seven digits). Shared by the fuzz target
// and the random-text test.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace tavelo::drawing {

// The empty text when the text passes; otherwise what went wrong.
QString checkDrawingText(const QString& text);

// The same text as an options line and as a hub's games reply: no fault, and
// the options' items are all keyed.
QString checkOptionsAndGamesReply(const QString& text);

// Texts to start from, and one random edit of a text.
QStringList drawingTextSeeds();
QString mutateDrawingText(const QString& text, QRandomGenerator& rng);

}  // namespace tavelo::drawing
