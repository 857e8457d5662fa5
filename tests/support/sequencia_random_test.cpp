// Without libFuzzer: random message sequences through one program's dispatcher
// (the check linked in), from a fixed seed so that a failure repeats.
// TAVELO_RANDOM_SECONDS runs it longer by hand. TAVELO_SEQUENCIAS names the
// program's test suite.
#include <gtest/gtest.h>

#include "support/demo_lessons.h"
#include "support/sequence_check.h"

namespace tavelo::test {
namespace {

TEST(TAVELO_SEQUENCIAS, AnySequenceEndsOnTheHubsEnd) {
  // The demo is installed before the first sequence's time starts.
  ASSERT_FALSE(configuracaoDemo().isEmpty());
  const QString problema = corridaAleatoria(
      [](const QByteArray& entrada) {
        limitaSequencia(60);
        return verificaSequencia(reinterpret_cast<const std::uint8_t*>(entrada.constData()),
                                 std::size_t(entrada.size()));
      },
      60, 20261213);
  limitaSequencia(0);
  EXPECT_TRUE(problema.isEmpty()) << problema.toStdString();
}

}  // namespace
}  // namespace tavelo::test
