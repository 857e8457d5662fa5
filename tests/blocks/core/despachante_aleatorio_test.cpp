// Without libFuzzer: random sequences of what the pupil, the teacher and the
// other programs do, through the block runner's dispatcher, from a fixed seed
// so that a failure repeats, with the answer log refusing its writes once:
// every answer the player reported is logged once, under the script, pupil
// and class it was given in. TAVELO_RANDOM_SECONDS makes it run that long
// with ever new inputs (for a long run by hand).
#include <gtest/gtest.h>

#include <cstdint>

#include "support/sequence_hub.h"
#include "tests/blocks/despachante_check.h"

namespace tavelo::blocks {
namespace {

TEST(DespachanteAleatorio, EveryAnswerThePlayerReportedIsLoggedOnceUnderItsOwnScriptPupilAndClass) {
  const QString problema = tavelo::test::corridaAleatoria(
      [](const QByteArray& dados) {
        QStringList diario;
        const QString p = test::verificaMensagens(reinterpret_cast<const std::uint8_t*>(dados.constData()),
                                                  std::size_t(dados.size()), &diario);
        return p.isEmpty() ? p : p + QLatin1Char('\n') + diario.join(QLatin1Char('\n'));
      },
      300, 20260316, 400);
  EXPECT_TRUE(problema.isEmpty()) << problema.toStdString();
}

}  // namespace
}  // namespace tavelo::blocks
