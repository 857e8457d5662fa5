/*
 * Computes screen numbers and screen start pages from a first page and the number of cells per
 * screen.
 */
#include "books/core/paging.h"

#include <algorithm>
#include <cmath>

namespace tavelo::books {

int Celulas_Por_Pagina(int& linhas, int& colunas) {
  if (linhas == 0) linhas = 1;
  if (colunas == 0) colunas = 1;
  return linhas * colunas;
}

// For n > 1 the test is n - celulas - 1 >= 0, so with 4 cells page 5 may start a screen and page 4
// may not.
bool Indice_Pagina(int n, int celulas) { return n == 1 || n - celulas - 1 >= 0; }

int Indice_Pagina2(int atual, int celulas) {
  if (celulas < 1) return 1;
  int tela = static_cast<int>(std::trunc(static_cast<double>(atual) / celulas));
  if (celulas > 1) ++tela;
  return std::max(tela, 1);
}

int screenCount(int nPaginas, int celulas) {
  if (celulas < 1) celulas = 1;
  return std::max(1, (nPaginas + celulas - 1) / celulas);
}

std::optional<int> firstPageOfScreen(double tela, int atual, int celulas, int nPaginas) {
  if (!(tela > 0 && tela <= 5000) || celulas < 1) return std::nullopt;
  // The screen number is a single-precision number; the page a whole one.
  int t = static_cast<int>(std::nearbyint(static_cast<float>(celulas) * static_cast<float>(tela)));
  if (celulas > 1) t = t - celulas + 1;
  // Paging forward checks that the page exists; paging back or staying put uses Indice_Pagina.
  const bool ok = t > atual ? Pagina_Existe(t, nPaginas) : Indice_Pagina(t, celulas);
  if (!ok) return std::nullopt;
  return t;
}

}  // namespace tavelo::books
