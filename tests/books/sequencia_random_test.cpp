// Without libFuzzer: random message sequences through the book viewer's dispatcher,
// from a fixed seed so that a failure repeats. TAVELO_RANDOM_SECONDS runs it
// longer by hand.
#include <gtest/gtest.h>

#include "support/demo_lessons.h"
#include "support/sequence_hub.h"
#include "tests/books/sequencia_check.h"

namespace tavelo::vudero::test {
namespace {

TEST(BookSequences, AnySequenceEndsOnTheHubsEnd) {
  // The demo is installed before the first sequence's time starts.
  ASSERT_FALSE(tavelo::test::configuracaoDemo().isEmpty());
  const QString problema = tavelo::test::corridaAleatoria(
      [](const QByteArray& entrada) {
        tavelo::test::limitaSequencia(60);
        return verificaSequencia(reinterpret_cast<const std::uint8_t*>(entrada.constData()),
                                 std::size_t(entrada.size()));
      },
      60, 20261213);
  tavelo::test::limitaSequencia(0);
  EXPECT_TRUE(problema.isEmpty()) << problema.toStdString();
}

}  // namespace
}  // namespace tavelo::vudero::test
