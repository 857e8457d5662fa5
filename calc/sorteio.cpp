/*
 * Draws a random number for a cell's range code. RandomSource gives r with 0 <= r < 1, either from
 * a function a test supplies or from a Mersenne Twister seeded with a device draw mixed with the
 * clock. Sorteia_Numero finds the code's entry in a fixed table, scales r into that range and
 * formats the result with a decimal comma. The caller passes the same source to every draw, so
 * successive draws share one generator state.
 */
#include "calc/sorteio.h"

#include <chrono>
#include <cmath>

#include "calc/numeros.h"
#include "common/util/util_texto.h"

namespace tavelo::calc {

RandomSource::RandomSource() { seed(); }

void RandomSource::seed() {
  std::random_device device;
  // The steady clock's tick count, cut to 32 bits and XORed with the device draw, makes each
  // reseeding differ from the last.
  const auto clock = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine_.seed(device() ^ clock);
}

float RandomSource::next() {
  if (fixed_) {
    const float r = fixed_();
    // A test value outside [0,1) becomes 0, so the range formula below never leaves its range.
    return (r >= 0 && r < 1) ? r : 0;
  }
  // 24 random bits: every value below 1, as a single can hold it.
  return float(engine_() >> 8) * (1.0f / 16777216.0f);
}

QString Sorteia_Numero(const QString& texto, RandomSource& source) {
  if (!texto.contains(QLatin1String("<RN"))) return QString();
  const UtilTexto& ut = utilTexto();
  const QString codigo = ut.Depois(ut.Antes(texto, QStringLiteral(">")), QStringLiteral("<")).toUpper();

  struct Faixa {
    const char* nome;
    float escala;
    float base;
    bool decimais;
  };
  static const Faixa faixas[] = {
      {"RN0", 10, 0, false},   {"RN1", 9, 1, false},    {"RND", 90, 10, false}, {"RNC", 900, 100, false},
      {"RNM", 9000, 1000, false}, {"RN0I", 1, 0, true}, {"RN1I", 9, 1, true},   {"RNDI", 90, 1, true},
      {"RNCI", 900, 1, true},  {"RNMI", 9000, 1, true},
  };
  for (const Faixa& f : faixas) {
    if (codigo != QLatin1String(f.nome)) continue;
    const float r = source.next();
    // Example: r = 0.5 with RND gives 0.5*90+10 = 55. The largest r below 1 keeps the value below
    // 100, so floor keeps RND within 10..99.
    const float valor = r * f.escala + f.base;
    if (!f.decimais) return singleTextBr(std::floor(valor));
    // Two decimals, a tie going to the even digit.
    return singleTextBr(static_cast<float>(std::nearbyint(double(valor) * 100.0) / 100.0));
  }
  return QString();
}

}  // namespace tavelo::calc
