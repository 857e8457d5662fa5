/*
 * Computes tip heights, tip positions and scroll corrections from plain numbers in twips, with no
 * state shared between the functions.
 */
#include "blocks/core/dicas.h"

#include <cmath>

namespace tavelo::blocks {

int alturaDica(int tamanho, int quebras, int alturaTexto, int extra) {
  // About 25 characters a line, plus one: 50 characters give 3.0 lines, so with no breaks and
  // 240-twip lines the height is 720.
  const double linhas = double(tamanho) / 25.0 + 1.0;
  if (quebras < 1) return int(std::lround(linhas * alturaTexto));
  return int(std::lround((alturaTexto - quebras * 229) * linhas)) + extra;
}

QPoint posicaoDica(const QRect& botao, const QSize& dica, const QSize& janela, int ajuste) {
  const int L = botao.left(), T = botao.top(), W = botao.width(), H = botao.height();
  const int TW = dica.width(), TH = dica.height();
  const double FW = janela.width() / 2.0, FH = janela.height() / 2.0;
  if (FW <= L) {
    // Right half: the tip goes to the button's left.
    if (FH >= T) return {L - TW + 55, T + H + ajuste};
    return {L + 55 - TW, T - TH + ajuste};
  }
  if (FH <= T) return {L + W + 55, T - TH + ajuste};
  return {L + W + 55, T + H + ajuste};
}

Rolagem corrigeRolagem(int topo, int altura, double anterior, int minimo, int maximo) {
  constexpr int kFaixa = 2760;
  if (topo + altura >= kFaixa) {
    // The 30-twip margin goes on top of the overflow: a top of 2700 and a height of 200 move the
    // bar by 170, capped at maximo.
    const double v = anterior + (topo + altura + 30 - kFaixa);
    return {true, v < maximo ? int(std::nearbyint(v)) : maximo};
  }
  if (topo < 0) {
    const double v = anterior - (std::abs(topo) + 30);
    return {true, v > minimo ? int(std::nearbyint(v)) : minimo};
  }
  return {};
}

}  // namespace tavelo::blocks
