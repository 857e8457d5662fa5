/*
 * Turns a random-number code in a cell's text into the number it stands for. The code name is cut
 * from the text and looked up in a fixed table of ranges. On a match, one draw from the source is
 * scaled and offset, then written through textoNumero, either floored to a whole number or rounded
 * to two decimals.
 */
#include "calc/core/sorteio.h"

#include <cmath>

#include "calc/core/numeros.h"
#include "common/util/util_texto.h"

namespace tavelo::calc {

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
      {"RN0", 10, 0, false},      {"RN1", 9, 1, false},    {"RND", 90, 10, false}, {"RNC", 900, 100, false},
      {"RNM", 9000, 1000, false}, {"RN0I", 1, 0, true},    {"RN1I", 9, 1, true},   {"RNDI", 90, 1, true},
      {"RNCI", 900, 1, true},     {"RNMI", 9000, 1, true},
  };
  for (const Faixa& f : faixas) {
    if (codigo != QLatin1String(f.nome)) continue;
    const float r = source.RndSingle();
    // For example, "RND" with a draw of 0,5 gives 0,5 × 90 + 10 = 55.
    const float valor = r * f.escala + f.base;
    if (!f.decimais) return textoNumero(Numero(static_cast<long>(std::floor(valor))));
    // Two decimals, a tie going to the even digit.
    const long centesimos = static_cast<long>(std::nearbyint(double(valor) * 100.0));
    Numero v(centesimos);
    v /= 100;
    return textoNumero(v);
  }
  // An unknown code takes no draw from the source.
  return QString();
}

}  // namespace tavelo::calc
