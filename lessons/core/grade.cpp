#include "lessons/core/grade.h"

#include <algorithm>

#include "lessons/core/numeros.h"

namespace tavelo::lessons {

int colunasGrade(int larguraJanela, int larguraBotao) {
  const double por = static_cast<double>(larguraJanela) / (larguraBotao + kFolgaHorizontal);
  // A row that reaches its count starts the next one, so fewer than one still places one.
  return static_cast<int>(std::max<qint64>(1, arredondaPar(por - 1)));
}

QPoint posicaoBotao(int k, int colunas, int ladoBotao) {
  colunas = std::max(1, colunas);
  return {kEsquerdaGrade + (k % colunas) * (ladoBotao + kFolgaHorizontal),
          kTopoGrade + (k / colunas) * (ladoBotao + kFolgaVertical)};
}

}  // namespace tavelo::lessons
