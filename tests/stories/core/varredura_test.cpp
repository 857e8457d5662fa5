// Scanning: the highlight stepping through the palette on its timer (driven by
// hand here), the keys that place, speed up, slow down and unmark, and the
// Delete key that takes a cell off the board and closes the story up.
#include <gtest/gtest.h>

#include "stories/core/quadro_historia.h"
#include "tests/stories/historia_teste.h"

namespace tavelo::stories {
namespace {

using teste::abc;
using teste::fig;
using teste::historia;
using teste::texto;

StoryBoard montado(const lesson::Aula& a) {
  StoryBoard b;
  b.recebeTextoAula(texto(a));
  return b;
}

// The board as a line of cell tags, "-" for a hidden cell.
QString tags(const StoryBoard& b) {
  QStringList cells;
  for (int c = 1; c <= b.Num_Celulas(); ++c) {
    const Celula& cel = b.FrelG()[c];
    cells << (cel.Visible ? cel.Tag : QStringLiteral("-"));
  }
  return cells.join(' ');
}

// Three figures: two on the first tab, one on the second.
lesson::Aula duasAbas() { return historia(2, 1, {{fig("A"), fig("B")}, {fig("C")}}); }

TEST(Scanning, StepsThroughEveryFigureAndWrapsWithTheTabOfEachFigure) {
  StoryBoard b = montado(duasAbas());
  b.RF_Click();
  ASSERT_TRUE(b.Timer().Enabled);
  ASSERT_TRUE(b.ajustes().Rodar);
  QList<int> vistos, abasVistas;
  for (int i = 0; i < 5; ++i) {
    vistos << b.Timer_Timer();
    abasVistas << b.abaAtual();
    EXPECT_EQ(b.destaque(), b.Fig()[vistos.back()].rect);
    EXPECT_EQ(b.previewFigura(), vistos.back());
  }
  EXPECT_EQ(vistos, (QList<int>{1, 2, 3, 1, 2}));
  EXPECT_EQ(abasVistas, (QList<int>{0, 0, 1, 0, 0}));
  EXPECT_TRUE(b.destaqueVisivel());
  b.RF_Click();
  EXPECT_FALSE(b.destaqueVisivel());
  EXPECT_FALSE(b.Timer().Enabled);
}

TEST(Scanning, AFigureHiddenByModeFourIsNotSkipped) {
  StoryBoard b = montado(abc(1, 4));
  b.Seleciona_Celula(2);
  b.RF_Click();
  EXPECT_EQ(b.Timer_Timer(), 1);
  EXPECT_EQ(b.Timer_Timer(), 2);
}

TEST(Scanning, AnEmptyPaletteStepsToNothingWithoutFailing) {
  StoryBoard b = montado(historia(1, 1, {{{"", "sem figura", "", ""}}}));
  b.RF_Click();
  EXPECT_EQ(b.Timer_Timer(), 0);
  EXPECT_EQ(b.previewNumero(), 1);
  b.Form_KeyPress('a');
  EXPECT_FALSE(b.FrelG()[1].Visible);
}

TEST(Scanning, SwitchedOnItStartsAfterTheFigureTheMouseLastPreviewed) {
  StoryBoard b = montado(historia(1, 1, {{fig("A"), fig("B"), fig("C"), fig("D"), fig("E")}}));
  b.Fig_MouseMove(4);
  EXPECT_EQ(b.previewNumero(), 4);
  b.RF_Click();
  EXPECT_EQ(b.Timer_Timer(), 5);
  // While the scan runs the mouse leaves the preview alone.
  b.Fig_MouseMove(2);
  EXPECT_EQ(b.previewNumero(), 5);
}

TEST(Keys, AnyCharacterPlacesTheHighlightedFigureOnlyWhileScanning) {
  StoryBoard b = montado(duasAbas());
  b.RF_Click();
  b.Timer_Timer();
  b.Timer_Timer();
  for (int ch : {int(' '), 13, int('x')}) b.Form_KeyPress(ch);
  // The second and third press meet the same figure in the cell before.
  EXPECT_EQ(tags(b), "1/2 - - - - - - -");
  b.Timer_Timer();
  b.Form_KeyPress('q');
  EXPECT_EQ(tags(b), "1/2 2/1 - - - - - -");
  b.RF_Click();
  b.Form_KeyPress('q');
  b.Timer_Timer();
  b.Form_KeyPress(' ');
  EXPECT_EQ(tags(b), "1/2 2/1 - - - - - -");
}

TEST(Keys, AKeyBeforeTheFirstStepOfANewStorySelectsNothing) {
  StoryBoard b = montado(abc());
  b.RF_Click();
  b.Timer_Timer();
  b.Timer_Timer();
  // A new story: the preview still holds the old number and the timer runs,
  // but scanning must be chosen again and a step must set the preview.
  b.recebeTextoAula(texto(abc(1, 1, 502)));
  EXPECT_TRUE(b.Timer().Enabled);
  EXPECT_FALSE(b.menus().RF);
  b.Form_KeyPress(' ');
  b.RF_Click();
  b.Form_KeyPress(' ');
  EXPECT_EQ(tags(b), "- - - - - -");
  EXPECT_EQ(b.Timer_Timer(), 3);
  b.Form_KeyPress(' ');
  EXPECT_EQ(tags(b), "1/3 - - - - -");
}

struct SpeedCase {
  char tecla;
  int vezes;
  bool rodando;
  int intervalo;
};
class Speed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(Speed, PlusAndMinusMoveTheIntervalBy100WithinItsBounds) {
  StoryBoard b = montado(abc());
  if (GetParam().rodando) b.RF_Click();
  for (int i = 0; i < GetParam().vezes; ++i) b.Form_KeyPress(GetParam().tecla);
  EXPECT_EQ(b.Timer().Interval, GetParam().intervalo);
  EXPECT_EQ(tags(b), "- - - - - -");  // neither key places a figure
}

INSTANTIATE_TEST_SUITE_P(Varredura, Speed,
                         ::testing::Values(SpeedCase{'+', 10, true, 2000}, SpeedCase{'-', 20, true, 100},
                                           SpeedCase{'+', 10, false, 1000}, SpeedCase{'-', 5, false, 1000},
                                           SpeedCase{'+', 700, true, 65500}));

TEST(Keys, EscTakesTheMarkAwayAndKeepsItsCell) {
  StoryBoard b = montado(abc());
  b.Form_KeyPress(27);
  EXPECT_FALSE(b.Quadro().Visible);
  b.Seleciona_Celula(1);
  b.FrelG_Click(1);
  b.Form_KeyPress(27);
  EXPECT_FALSE(b.Quadro().Visible);
  EXPECT_EQ(b.Quadro().Tag, "1");
  // Delete without a visible mark does nothing.
  b.Form_KeyUp(46);
  EXPECT_EQ(tags(b), "1/1 - - - - -");
}

// Six figures on a six-cell board; `ocupadas` of them placed, then cell
// `marcada` marked and Delete released.
struct DeleteCase {
  int ocupadas;
  int marcada;
  QString depois;
  QString tagDaUltima;  // FrelG(6).Tag afterwards
};
class DeleteKey : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteKey, RemovesTheMarkedCellAndClosesTheStoryUp) {
  StoryBoard b = montado(historia(1, 1, {{fig("A"), fig("B"), fig("C"), fig("D"), fig("E"), fig("F")}}));
  for (int n = 1; n <= GetParam().ocupadas; ++n) b.Seleciona_Celula(n);
  b.FrelG_Click(GetParam().marcada);
  b.Form_KeyUp(46);
  EXPECT_EQ(tags(b), GetParam().depois);
  EXPECT_EQ(b.FrelG()[6].Tag, GetParam().tagDaUltima);
  EXPECT_FALSE(b.Quadro().Visible);
  EXPECT_EQ(b.Quadro().Tag, "0");
}

INSTANTIATE_TEST_SUITE_P(Varredura, DeleteKey,
                         ::testing::Values(DeleteCase{6, 6, "1/1 1/2 1/3 1/4 1/5 -", ""},
                                           DeleteCase{6, 2, "1/1 1/3 1/4 1/5 1/6 -", "1/6"},
                                           DeleteCase{5, 2, "1/1 1/3 1/4 1/5 - -", ""}));

TEST(DeleteKey, TextsMoveWithTheirCellsAndModeFourGetsTheFigureBack) {
  StoryBoard b = montado(abc(2, 4));
  for (int n : {1, 2, 3}) b.Seleciona_Celula(n);
  b.setTexto(3, "fim");
  b.FrelG_Click(2);
  b.Form_KeyUp(46);
  EXPECT_EQ(b.Texto()[2].Text, "fim");
  EXPECT_TRUE(b.Texto()[2].Visible);
  EXPECT_FALSE(b.Texto()[3].Visible);
  EXPECT_TRUE(b.Fig()[2].Visible);
  EXPECT_FALSE(b.Fig()[3].Visible);
  // The story's record is untouched: the removed figure comes back with it.
  EXPECT_EQ(b.memoria().slot(1).Sequencia, "1;2;3;");
}

TEST(DeleteKey, AMarkBeyondTheCellsOfANewBoardOnlyGoesAway) {
  // A kind-2 story fills eight cells; the next story, of kind 1, lays out six.
  StoryBoard b = montado(historia(2, 1, {{fig("A"), fig("B")}}));
  for (int n : {1, 2, 1, 2, 1, 2, 1, 2}) b.Seleciona_Celula(n);
  b.FrelG_Click(8);
  b.recebeTextoAula(texto(abc(1, 1, 502)));
  ASSERT_EQ(b.Num_Celulas(), 6);
  b.FrelG_Click(8);  // the cell is still loaded, hidden, from the earlier board
  ASSERT_TRUE(b.Quadro().Visible);
  b.Form_KeyUp(46);
  EXPECT_FALSE(b.Quadro().Visible);
  EXPECT_EQ(b.Quadro().Tag, "0");
}

}  // namespace
}  // namespace tavelo::stories
