// Where libFuzzer is not available: the fuzz target's check over a bounded
// number of random inputs, with a fixed seed so a failure repeats.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/lessons/despachante_check.h"
#include "tests/lessons/respostas_check.h"
#include "tests/support/random_seed.h"

namespace tavelo::lessons {
namespace {

TEST(SiltraDespachanteAleatorio, RandomMessagesAndClicksKeepTheScreenModelSound) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20240523);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  std::mt19937 gerador(semente);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> tamanho(0, 600);
  for (int rodada = 0; rodada < 300; ++rodada) {
    std::vector<uint8_t> dados(static_cast<size_t>(tamanho(gerador)));
    for (uint8_t& b : dados) {
      // Tabs, line ends and digits are what the rows are made of.
      const int r = byte(gerador);
      b = static_cast<uint8_t>(r < 40 ? '\t' : r < 70 ? '\r' : r < 100 ? '\n' : r < 160 ? '0' + r % 10 : r);
    }
    teste::verificaEntrada(dados.data(), dados.size());
  }
}

TEST(SiltraRespostasAleatorias, RandomRepliesKeepTheTeacherWindowsParsersSound) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20240524);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  std::mt19937 gerador(semente);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> tamanho(0, 800);
  for (int rodada = 0; rodada < 500; ++rodada) {
    std::vector<uint8_t> dados(static_cast<size_t>(tamanho(gerador)));
    for (uint8_t& b : dados) {
      // The replies are made of tabs, line ends, "#", digits, answer letters and ":" ";" ",".
      const int r = byte(gerador);
      b = static_cast<uint8_t>(r < 30    ? '\t'
                               : r < 50  ? '\r'
                               : r < 70  ? '\n'
                               : r < 80  ? '#'
                               : r < 130 ? '0' + r % 10
                               : r < 150 ? "AE:;,/_"[r % 7]
                                         : r);
    }
    teste::verificaRespostas(dados.data(), dados.size());
  }
}

}  // namespace
}  // namespace tavelo::lessons
