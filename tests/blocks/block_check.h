#pragma once
// Checks of the block parser on any text, shared by the libFuzzer target and,
// where there is no libFuzzer, a bounded random test: seeds, mutations, and
// what must hold of any parse.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace tavelo::blocks::test {

// Block texts to start from (a real-looking block, stores, odd markers).
QStringList blockSeeds();
// The text with one random edit: markers and keys inserted, parts cut, doubled or swapped, junk bytes.
QString mutateBlockText(const QString& text, QRandomGenerator& rng);
// What is wrong with the parse of the text; empty when it holds: one script per
// "[ROT<" and an empty entry 0, the same parse twice, lesson codes that are
// numbers, lookups by code that find a lesson of the last script.
QString checkBlockText(const QString& text);

}  // namespace tavelo::blocks::test
