// The exercise grid of the calculator lessons and its answer key.
#include <gtest/gtest.h>

#include "calc/core/exercicio.h"
#include "calc/core/sorteio.h"
#include "calc/core/state.h"
#include "tests/calc/calc_fixture.h"

namespace tavelo::calc {
namespace {

using test::lessonWith;

// Fixture that pairs a lesson with a 16x4 run grid and a 16x4 answer key; the random source
// returns whatever r holds, so each test fixes the drawn numbers.
struct Exercise {
  lesson::Aula aula;
  CellGrid grade{16, 4};
  CellGrid gabarito{16, 4};
  EstadoCalc estado;
  float r = 0.5f;
  // The lambda reads r when called, so setting r before a rebuild changes what gets drawn.
  RandomSource source{[this] { return r; }};

  // Activity 2 is always set; modo selects how the grid is filled, and authoring turns on assembly
  // view.
  explicit Exercise(lesson::Aula a, int modo = 1, bool authoring = false) : aula(std::move(a)) {
    estado.Atividade = 2;
    estado.Modo = qint16(modo);
    estado.Em_Montagem = authoring;
  }
  void build() { Monta_Grid(aula, grade, estado, source); }
  // Setting Modificado before building forces a fresh draw; each such draw appends the formula
  // cells to Lista_Formulas again.
  void modify() {
    estado.Modificado = true;
    build();
  }
  void key() { Acerta_Gabarito(aula, gabarito, estado); }
};

TEST(ExerciseGrid, RandomCellsFormulaCellsAndTheAnswerKey) {
  Exercise e(lessonWith(16, 4, 2, 1,
                        {{1, 1, "Parcela"},
                         {2, 1, "<RN1>"},
                         {2, 2, "<RND>"},
                         {2, 3, "<A1+B1>"},
                         {3, 1, "<rn1>"},
                         {3, 2, "<OPER>"}}));
  e.build();
  EXPECT_EQ(e.grade.text(0, 0), "Parcela");
  // With r = 0.5, RN1 draws 5 and RND draws 55.
  EXPECT_EQ(e.grade.text(1, 0), "5");
  EXPECT_EQ(e.grade.text(1, 1), "55");
  EXPECT_EQ(e.grade.text(1, 2), "");  // the pupil's cell
  EXPECT_EQ(e.grade.text(2, 0), "");  // a lower-case code passes the test but draws nothing
  EXPECT_EQ(e.grade.text(2, 1), "");
  // Each entry is row!column!formula followed by a semicolon.
  EXPECT_EQ(e.estado.Lista_Formulas, "2!1!<A1+B1>;");
  e.key();
  EXPECT_EQ(e.gabarito.text(1, 0), "5");  // the same number as the run screen
  // The key evaluates A1+B1 over the drawn cells: 5 + 55 = 60.
  EXPECT_EQ(e.gabarito.text(1, 2), "60");
  EXPECT_FALSE(e.gabarito.emphasis(1, 2));

  e.r = 0.9995f;
  e.modify();
  EXPECT_EQ(e.grade.text(1, 0), "9");
  EXPECT_EQ(e.grade.text(1, 1), "99");
  e.modify();
  // Each new draw lists the formula cells again; the key still shows each once.
  EXPECT_EQ(e.estado.Lista_Formulas, "2!1!<A1+B1>;2!1!<A1+B1>;2!1!<A1+B1>;");
  e.key();
  // After redrawing with r = 0.9995 the key sums 9 + 99 = 108.
  EXPECT_EQ(e.gabarito.text(1, 2), "108");
}

TEST(ExerciseGrid, AuthoringShowsFormulasAndCodes) {
  Exercise e(lessonWith(16, 4, 2, 1, {{2, 1, "<RN1>"}, {2, 3, "<A2+B2>"}}), 2, true);
  e.build();
  EXPECT_EQ(e.grade.text(1, 0), "=RN1");
  EXPECT_EQ(e.grade.text(1, 2), "=A2+B2");
  // Assembly view shows codes as =RN1, but the lesson piece keeps its bracketed text.
  EXPECT_EQ(e.aula.Pecas(2, 1).Texto, "<RN1>");
}

TEST(ExerciseGrid, OtherModesLeaveTheGridAlone) {
  Exercise e(lessonWith(16, 4, 2, 3, {{2, 1, "9"}}), 3);
  e.grade.setText(1, 0, "antes");
  e.build();
  // Mode 3 neither rewrites the grid nor lists formulas.
  EXPECT_EQ(e.grade.text(1, 0), "antes");
  EXPECT_TRUE(e.estado.Lista_Formulas.isEmpty());
}

TEST(ExerciseGrid, ASmallerTableGrowsToKeepEveryCell) {
  Exercise e(lessonWith(3, 2, 2, 1, {{3, 2, "<RND>"}}));
  e.build();
  // A 3x2 table is enlarged to 16x4; existing pieces keep their options and added ones are marked
  // Nova.
  ASSERT_EQ(e.aula.Pecas.ubound(1), 16);
  ASSERT_EQ(e.aula.Pecas.ubound(2), 4);
  EXPECT_EQ(e.aula.Pecas(3, 2).Opcao, "<RND>");
  EXPECT_EQ(e.grade.text(2, 1), "55");
  EXPECT_TRUE(e.aula.Pecas(16, 4).Nova);
  EXPECT_FALSE(e.aula.Pecas(3, 2).Nova);

  // Even an empty lesson is enlarged to 16 rows.
  Exercise none(lesson::Aula{});
  none.build();
  EXPECT_EQ(none.aula.Pecas.ubound(1), 16);
}

}  // namespace
}  // namespace tavelo::calc
