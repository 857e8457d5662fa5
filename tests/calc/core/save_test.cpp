// The authoring save: the grids back into the pieces, as the lesson text the
// script manager receives.
#include <gtest/gtest.h>

#include "calc/core/gravacao.h"
#include "calc/core/state.h"
#include "tests/calc/calc_fixture.h"

namespace tavelo::calc {
namespace {

using test::lessonWith;

// textoGravado stores a cell that begins with = between angle brackets, without its =, so a lone =
// becomes <>; an = further in, a number and an empty cell are stored as typed.
TEST(AuthoringSave, FormulaCellsAreStoredBetweenAngleBrackets) {
  const struct {
    const char* cell;
    const char* stored;
  } cases[] = {{"=A1+B1", "<A1+B1>"}, {"=", "<>"}, {"a=b", "a=b"},
               {"12", "12"},          {"", ""},    {"=[C(1,1)\\2]", "<[C(1,1)\\2]>"}};
  for (const auto& c : cases) EXPECT_EQ(textoGravado(c.cell), c.stored) << c.cell;
}

TEST(AuthoringSave, WorksheetGoesBackAsTwentyOneByTen) {
  // A larger table than the sheet is cut to its size; a smaller one grows.
  for (const auto& [rows, cols] : {std::pair{25, 12}, std::pair{16, 4}}) {
    lesson::Aula a = lessonWith(rows, cols, 1, 3, {{1, 1, "velho"}});
    a.Pecas(2, 2).Opcao = "<RND>";
    PlanFace plan;
    plan.grade.setText(0, 0, "Parcela");
    plan.grade.setText(1, 0, "=A2+B2");
    plan.grade.setText(19, 9, "fim");
    plan.OptReais = true;
    plan.TxtInstruc = "Some";
    plan.txtArqv = "tabela.pdf";
    // Mode {1, 3} saves the worksheet face: grid cell (r, c) goes to piece (r + 1, c + 1), the
    // instructions to piece (21, 1) and the file name to (21, 3); the calculator grid passed
    // beside it is empty here.
    gravaEdicao(a, {1, 3}, CellGrid(16, 4), plan);
    ASSERT_EQ(a.Pecas.ubound(1), 21);
    ASSERT_EQ(a.Pecas.ubound(2), 10);
    EXPECT_EQ(a.Pecas(1, 1).Texto, "Parcela");
    // OptReais is stored as a Contorno of -1 on the first piece.
    EXPECT_EQ(a.Pecas(1, 1).Contorno, "-1");
    EXPECT_EQ(a.Pecas(2, 1).Texto, "<A2+B2>");
    EXPECT_EQ(a.Pecas(20, 10).Texto, "fim");
    EXPECT_EQ(a.Pecas(2, 2).Opcao, "<RND>");
    EXPECT_EQ(a.Pecas(21, 1).Texto, "Some");
    EXPECT_EQ(a.Pecas(21, 3).Texto, "tabela.pdf");
    // Every saved piece is marked as no longer new.
    for (int r = 1; r <= 20; ++r)
      for (int c = 1; c <= 10; ++c) EXPECT_FALSE(a.Pecas(r, c).Nova) << r << "," << c;
    EXPECT_FALSE(a.Pecas(21, 1).Nova);
    EXPECT_FALSE(a.Pecas(21, 3).Nova);
    EXPECT_EQ(a.Modos(1).CodAtividade, 1);
    EXPECT_EQ(a.Modos(1).CodModo, 3);
  }
}

TEST(AuthoringSave, CalculatorGoesBackAsSixteenByFour) {
  lesson::Aula a = lessonWith(21, 10, 1, 3, {{21, 1, "instruções"}});
  CellGrid grid(16, 4);
  grid.setText(0, 3, "Total");
  grid.setText(15, 3, "=[+D(1:14)]");
  // Mode {2, 1} saves the calculator grid and reshapes the 21 by 10 table to 16 by 4.
  gravaEdicao(a, {2, 1}, grid, PlanFace{});
  ASSERT_EQ(a.Pecas.ubound(1), 16);
  ASSERT_EQ(a.Pecas.ubound(2), 4);
  EXPECT_EQ(a.Pecas(1, 4).Texto, "Total");
  EXPECT_EQ(a.Pecas(16, 4).Texto, "<[+D(1:14)]>");
  EXPECT_EQ(a.Modos(1).CodAtividade, 2);
  EXPECT_EQ(a.Modos(1).CodModo, 1);
}

TEST(AuthoringSave, AWorksheetModeWithActivity2StoresOnlyTheModes) {
  lesson::Aula a = lessonWith(16, 4, 2, 1, {{1, 1, "x"}});
  PlanFace plan;
  plan.grade.setText(1, 1, "novo");
  // With activity 2 and mode 3 no grid is written: piece (1, 1) keeps its text and the grid's
  // "novo" is not stored, yet the table still grows to 21 rows, and its new pieces stay marked
  // Nova.
  gravaEdicao(a, {2, 3}, CellGrid(16, 4), plan);
  EXPECT_EQ(a.Pecas.ubound(1), 21);
  EXPECT_EQ(a.Pecas(1, 1).Texto, "x");
  EXPECT_EQ(a.Pecas(2, 2).Texto, "");
  EXPECT_TRUE(a.Pecas(21, 1).Nova);
  EXPECT_EQ(a.Modos(1).CodAtividade, 2);
  EXPECT_EQ(a.Modos(1).CodModo, 3);

  // A lesson with no modes yet still gets its first mode set.
  lesson::Aula empty;
  gravaEdicao(empty, {2, 1}, CellGrid(16, 4), PlanFace{});
  EXPECT_EQ(empty.Modos(1).CodModo, 1);
}

}  // namespace
}  // namespace tavelo::calc
