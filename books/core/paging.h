#pragma once
// Screens and page records. A screen shows `celulas` consecutive pages (lines
// times columns); screen p starts with page (p - 1) * celulas + 1, and page r
// lies on screen (r - 1) / celulas + 1 in cell (r - 1) % celulas.
#include <optional>

namespace tavelo::books {

// Cells per screen; a 0 in either count is first set to 1 (in the caller's variable).
int Celulas_Por_Pagina(int& linhas, int& colunas);

// Whether page n may start a screen when paging back: n = 1 or n > celulas.
bool Indice_Pagina(int n, int celulas);

// The screen number shown for the first page `atual`: the integer part of
// atual / celulas, plus 1 when celulas > 1, at least 1.
int Indice_Pagina2(int atual, int celulas);

// Whether page n is not beyond the last page (no lower check).
inline bool Pagina_Existe(int n, int nPaginas) { return n <= nPaginas; }

// The number of screens: every page on one, at least one screen.
int screenCount(int nPaginas, int celulas);

// The screen and cell of page r.
inline int screenOfPage(int r, int celulas) { return (r - 1) / celulas + 1; }
inline int cellOfPage(int r, int celulas) { return (r - 1) % celulas; }

// The first page that going to screen `tela` shows (Vai_Pagina), or none when
// that screen is outside 1..5000 or its first page does not exist. Going to
// the screen already shown gives its first page again.
std::optional<int> firstPageOfScreen(double tela, int atual, int celulas, int nPaginas);

}  // namespace tavelo::books
