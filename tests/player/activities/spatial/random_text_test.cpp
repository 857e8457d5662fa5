// Without libFuzzer: a few thousand random and mutated texts through the
// pickers' answers, the path and the regions, from a fixed seed so that a
// failure repeats.
#include <gtest/gtest.h>

#include "spatial_text_check.h"

namespace tavelo::player::test {
namespace {

TEST(SpatialRandom, AnyTextIsTakenWithoutFault) {
  QRandomGenerator rng(20261213);
  const QStringList sementes = spatialSeeds();
  for (int rodada = 0; rodada < 3000; ++rodada) {
    QString texto = sementes.at(int(rng.bounded(int(sementes.size()))));
    const int edicoes = int(rng.bounded(1, 10));
    for (int e = 0; e < edicoes; ++e) texto = mutateSpatial(texto, rng);
    const QString problema = checkSpatialText(texto);
    ASSERT_TRUE(problema.isEmpty()) << problema.toStdString() << "\ntext: " << texto.toStdString();
  }
}

}  // namespace
}  // namespace tavelo::player::test
