#pragma once
// Outside texts of the spatial activities checked as a whole: a text taken as
// a picker's clipboard answer (both editors' readings), as a path (read,
// thickened, walked a few steps) and as a region (zones, carried sizes, the
// steering game's regions and placing). The empty text when every property
// holds; else what went wrong.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace tavelo::player::test {

QString checkSpatialText(const QString& texto);

// Seeds and mutations for the random stand-in of the fuzz target.
QStringList spatialSeeds();
QString mutateSpatial(const QString& texto, QRandomGenerator& rng);

}  // namespace tavelo::player::test
