// Screens and pages: the totals of the footer, where paging back may land,
// the screen number of a first page, and going to a screen by number.
#include <gtest/gtest.h>

#include "books/core/paging.h"

namespace tavelo::books {
namespace {

struct CasoTotal {
  int paginas;
  int celulas;
  int telas;
};

class Totais : public ::testing::TestWithParam<CasoTotal> {};

TEST_P(Totais, CountEveryPage) {
  EXPECT_EQ(screenCount(GetParam().paginas, GetParam().celulas), GetParam().telas);
}

// 1 page of 10 cells and 21 pages of 10 are the totals the old rounding lost.
INSTANTIATE_TEST_SUITE_P(Book, Totais,
                         ::testing::Values(CasoTotal{1, 10, 1}, CasoTotal{21, 10, 3}, CasoTotal{13, 12, 2},
                                           CasoTotal{4, 4, 1}, CasoTotal{5, 2, 3}, CasoTotal{5, 1, 5},
                                           CasoTotal{0, 4, 1}, CasoTotal{20, 10, 2}));

TEST(Paginacao, CellsPerScreenCountAZeroAsOne) {
  int linhas = 0, colunas = 3;
  EXPECT_EQ(Celulas_Por_Pagina(linhas, colunas), 3);
  EXPECT_EQ(linhas, 1);
  linhas = 2;
  colunas = 0;
  EXPECT_EQ(Celulas_Por_Pagina(linhas, colunas), 2);
  EXPECT_EQ(colunas, 1);
}

TEST(Paginacao, PagingBackLandsOnTheFirstPageOrPastOneScreen) {
  EXPECT_TRUE(Indice_Pagina(1, 4));
  EXPECT_FALSE(Indice_Pagina(0, 4));
  EXPECT_FALSE(Indice_Pagina(-3, 4));
  EXPECT_FALSE(Indice_Pagina(4, 4));
  EXPECT_TRUE(Indice_Pagina(5, 4));
  for (int n = 1; n <= 9; ++n) EXPECT_TRUE(Indice_Pagina(n, 1)) << n;
}

TEST(Paginacao, ScreenNumberOfTheFirstPage) {
  EXPECT_EQ(Indice_Pagina2(1, 4), 1);
  EXPECT_EQ(Indice_Pagina2(5, 4), 2);
  EXPECT_EQ(Indice_Pagina2(9, 4), 3);
  EXPECT_EQ(Indice_Pagina2(7, 1), 7);
  EXPECT_EQ(Indice_Pagina2(0, 1), 1);
  EXPECT_EQ(Indice_Pagina2(0, 4), 1);
}

TEST(Paginacao, GoingToAScreenByNumber) {
  // A 1-column, 2-line book of 6 pages: screen 2 shows pages 3 and 4.
  EXPECT_EQ(firstPageOfScreen(2, 1, 2, 6), 3);
  EXPECT_EQ(firstPageOfScreen(3, 1, 2, 6), 5);
  EXPECT_EQ(firstPageOfScreen(4, 1, 2, 6), std::nullopt) << "its first page does not exist";
  EXPECT_EQ(firstPageOfScreen(0, 3, 2, 6), std::nullopt);
  EXPECT_EQ(firstPageOfScreen(5001, 1, 1, 9000), std::nullopt);
  EXPECT_EQ(firstPageOfScreen(5000, 1, 1, 9000), 5000);
  EXPECT_EQ(firstPageOfScreen(1, 5, 2, 6), 1) << "back to the first screen";
  EXPECT_EQ(firstPageOfScreen(2, 3, 2, 6), 3) << "the screen shown is shown again";
  // The last screen of 21 pages of 10 cells starts at page 21.
  EXPECT_EQ(firstPageOfScreen(screenCount(21, 10), 1, 10, 21), 21);
}

}  // namespace
}  // namespace tavelo::books
