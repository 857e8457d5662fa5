// Without libFuzzer: random sequences of what the pupil, the teacher and the
// other programs do, through the block runner's dispatcher, from a fixed seed
// so that a failure repeats, with the answer log refusing its writes once:
// every answer the player reported is logged once, under the script, pupil
// and class it was given in. TAVELO_RANDOM_SECONDS makes it run that long
// with ever new seeds (for a long run by hand).
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/blocks/despachante_check.h"

namespace tavelo::blocks {
namespace {

TEST(DespachanteAleatorio, EveryAnswerThePlayerReportedIsLoggedOnceUnderItsOwnScriptPupilAndClass) {
  const int segundos = qEnvironmentVariableIntValue("TAVELO_RANDOM_SECONDS");
  std::uint32_t semente = 20260316;
  QElapsedTimer relogio;
  relogio.start();
  do {
    std::mt19937 gerador(semente);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> tamanho(0, 400);
    for (int rodada = 0; rodada < 300; ++rodada) {
      std::vector<std::uint8_t> dados(std::size_t(tamanho(gerador)));
      for (std::uint8_t& b : dados) b = std::uint8_t(byte(gerador));
      QStringList diario;
      const QString problema = test::verificaMensagens(dados.data(), dados.size(), &diario);
      ASSERT_TRUE(problema.isEmpty())
          << problema.toStdString() << "\nseed " << semente << " round " << rodada << "\n"
          << diario.join('\n').toStdString();
    }
    ++semente;
  } while (relogio.elapsed() < qint64(segundos) * 1000);
}

}  // namespace
}  // namespace tavelo::blocks
