// Without libFuzzer: random message sequences through the block runner's
// dispatcher from a fixed seed, so that a failure repeats, with the answer
// log's writes refused and taken again between them: nothing lost, doubled or
// misfiled.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/blocks/despachante_check.h"

namespace tavelo::blocks {
namespace {

TEST(DespachanteAleatorio, AnySequenceKeepsTheWalkWithinItsScriptAndEachAnswerInItsRun) {
  std::mt19937 gerador(20260316);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> tamanho(0, 400);
  for (int rodada = 0; rodada < 400; ++rodada) {
    std::vector<std::uint8_t> dados(std::size_t(tamanho(gerador)));
    for (std::uint8_t& b : dados) {
      // Next and previous (codes 2069 and 2070) are what move the walk: they come often.
      const int r = byte(gerador);
      b = std::uint8_t(r < 60 ? 10 + r % 2 : r);
    }
    const QString problema = test::verificaMensagens(dados.data(), dados.size());
    ASSERT_TRUE(problema.isEmpty()) << problema.toStdString() << " in round " << rodada;
  }
}

}  // namespace
}  // namespace tavelo::blocks
