// The story board's model: layout, placing, marks, texts and the memory of
// the stories met in a run.
#include <gtest/gtest.h>

#include "stories/core/quadro_historia.h"
#include "tests/stories/historia_teste.h"

namespace tavelo::stories {
namespace {

using teste::abc;
using teste::fig;
using teste::historia;
using teste::texto;

// The board as a line: the figure number of each cell, "-" for a free one.
QString quadro(const StoryBoard& b) {
  QStringList cells;
  for (int c = 1; c <= b.Num_Celulas(); ++c) {
    const Celula& cel = b.FrelG()[c];
    cells << (cel.Visible ? QString::number(cel.figura) : QStringLiteral("-"));
  }
  return cells.join(' ');
}

StoryBoard montado(const lesson::Aula& a) {
  StoryBoard b;
  b.recebeTextoAula(texto(a));
  return b;
}

// ---------------------------------------------------------------- layout

TEST(Geometria, DefaultBoardHasTwoStripsOfEightSquares) {
  // The expected values agree with a board 2000 wide and 1000 high: 1000 / 2 strips = 500 per
  // strip, 500 / 8 = 62.5 per square, so 1000 / 62.5 = 16 rows and 2000 / 62.5 = 32 columns, with
  // one midline at 500.
  const GeometriaQuadro g = Monta_Quadro(2, 8);
  EXPECT_EQ(g.Altura_Linha, 500);
  EXPECT_DOUBLE_EQ(g.Tam_Quadrado, 62.5);
  EXPECT_EQ(g.Qtde_Linhas, 16);
  EXPECT_DOUBLE_EQ(g.Qtde_Colunas, 32);
  EXPECT_EQ(g.meios(), QList<double>{500});
  EXPECT_EQ(g.linhas().size(), 16);
  EXPECT_EQ(g.colunas().size(), 32);
  EXPECT_DOUBLE_EQ(g.colunas().back(), 2000);
  // Fewer than one strip is taken as one.
  EXPECT_EQ(Monta_Quadro(0.5f, 8).Altura_Linha, 1000);
}

// One row per story kind; `celulas` is empty for kinds that lay out no figure cells, and
// `larguraPic` is kLarguraPic scaled by the layout's width factor.
struct KindCase {
  int tipo;
  int colunas;
  std::optional<int> celulas;
  double larguraPic;
  QRectF primeira;  // FrelG(1)
  QRectF ultima;    // FrelG(Num_Celulas)
  qsizetype textos;
};

class KindLayout : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindLayout, CellsAndTexts) {
  const KindCase& k = GetParam();
  // Every kind is laid out on the same two-strip, eight-division board, so only the kind changes
  // between cases.
  const LayoutCelulas l = Monta_Celulas(Monta_Quadro(2, 8), k.tipo, 8);
  EXPECT_EQ(l.Colunas_Quadro, k.colunas);
  EXPECT_EQ(l.Num_Celulas, k.celulas);
  EXPECT_DOUBLE_EQ(kLarguraPic * l.fatorLargura, k.larguraPic);
  EXPECT_EQ(l.textos.size(), k.textos);
  if (k.celulas) {
    EXPECT_EQ(l.figuras.front(), k.primeira);
    EXPECT_EQ(l.figuras.back(), k.ultima);
  } else {
    EXPECT_TRUE(l.figuras.isEmpty());
  }
}

// Kind 1 has two rows of three 500-square cells (6), with the last one at x 1125 in the second
// strip; kind 2 has two rows of four 375-square cells (8), each with a text box under it; kinds 3
// and 7 have no cells, and kind 3 has two text strips.
INSTANTIATE_TEST_SUITE_P(
    Tipos, KindLayout,
    ::testing::Values(KindCase{1, 3, 6, 9750, {0, 0, 500, 500}, {1125, 500, 500, 500}, 0},
                      KindCase{2, 4, 8, 10125, {0, 0, 375, 375}, {1312.5, 500, 375, 375}, 8},
                      KindCase{3, 3, std::nullopt, 9750, {}, {}, 2},
                      KindCase{7, 3, std::nullopt, 9750, {}, {}, 0}));

TEST(Geometria, KindTwoTextsSitUnderTheirFiguresWithTheirNormalSizeInTheTag) {
  StoryBoard b = montado(abc(2));
  ASSERT_EQ(b.Num_Celulas(), 8);
  for (int c = 1; c <= 8; ++c) {
    const CaixaTexto& t = b.Texto()[c];
    EXPECT_EQ(t.rect.top(), b.FrelG()[c].rect.bottom());
    EXPECT_EQ(t.rect.left(), b.FrelG()[c].rect.left());
    // The Tag keeps the box's normal height, width and colour (125 + 375 = the 500 strip), which a
    // double click later restores.
    EXPECT_EQ(t.Tag, "125;375;&HC0E0FF");
    EXPECT_EQ(t.BackColor, 0xC0E0FF);
    EXPECT_FALSE(t.Visible);
  }
  EXPECT_DOUBLE_EQ(b.larguraPic(), 10125);
  // The reduction does not pile up from one set-up to the next.
  b.recebeTextoAula(texto(abc(2, 1, 502)));
  EXPECT_EQ(b.ajustes().Divisoes_Linha, 6);
  EXPECT_EQ(b.Num_Celulas(), 8);
}

// A kind-3 story has no cells of its own, so the count of the kind-1 board before it (6) stays,
// while its two texts span whole strips of 2000 x 500.
TEST(Geometria, KindThreeKeepsTheCellCountOfTheStoryBefore) {
  StoryBoard b = montado(abc(1));
  b.recebeTextoAula(texto(abc(3, 1, 502)));
  EXPECT_EQ(b.Num_Celulas(), 6);
  EXPECT_EQ(b.Texto()[1].rect, QRectF(0, 0, 2000, 500));
  EXPECT_EQ(b.Texto()[2].rect, QRectF(0, 500, 2000, 500));
  EXPECT_FALSE(b.Texto()[1].Visible);
}

struct SizeCase {
  int subPecas;
  int lado;
};
class PaletteSize : public ::testing::TestWithParam<SizeCase> {};
// The side shrinks as the sub-piece count grows, and the 9 and 20 cases show it holds at 800 from
// nine up.
TEST_P(PaletteSize, FromTheSubPieceCount) { EXPECT_EQ(tamanhoFigura(GetParam().subPecas), GetParam().lado); }
INSTANTIATE_TEST_SUITE_P(Figuras, PaletteSize,
                         ::testing::Values(SizeCase{8, 1010}, SizeCase{9, 800}, SizeCase{20, 800},
                                           SizeCase{1, 1750}, SizeCase{5, 1676}, SizeCase{7, 1168}));

// Twelve sub-pieces with the fifth empty give eleven figures on tab 1 and one on tab 2; index 0 is
// the unused slot, hence 1 + 11 + 1.
TEST(Paleta, FiguresRunInRowsInsideTheirTabAndSkipEmptySubPieces) {
  QList<teste::Sub> muitas;
  for (int j = 1; j <= 12; ++j) muitas << fig(QStringLiteral("f%1").arg(j));
  muitas[4].figura.clear();  // sub-piece 5 has no figure
  StoryBoard b = montado(historia(1, 1, {muitas, {fig("x")}}));
  ASSERT_EQ(b.Fig().size(), 1 + 11 + 1);
  EXPECT_EQ(b.abas(), (QStringList{"texto f1", "texto x"}));
  // s = 800: ten figures fit a row of 8880 twips, the eleventh starts a new one.
  EXPECT_EQ(b.Fig()[1].rect, QRect(100, 500, 800, 800));
  // Figure 5 is sub-piece 6, because the empty sub-piece 5 is skipped; pecaPaleta(1, 5) therefore
  // finds no figure and returns index 0.
  EXPECT_EQ(b.Fig()[5].Tag, "1/6");
  EXPECT_EQ(b.Fig()[5].rect.topLeft(), QPoint(100 + 4 * 850, 500));
  EXPECT_EQ(b.Fig()[10].rect.topLeft(), QPoint(100 + 9 * 850, 500));
  // With a step of 850 (800 plus a gap of 50), the tenth figure ends at 100 + 9 * 850 + 800 =
  // 8550, but the eleventh would end at 9400, past 8880.
  EXPECT_EQ(b.Fig()[11].rect.topLeft(), QPoint(100, 500 + 850));
  // Each tab starts its own rows.
  EXPECT_EQ(b.Fig()[12].rect.topLeft(), QPoint(100, 500));
  EXPECT_EQ(b.Fig()[12].peca, 2);
  EXPECT_EQ(b.pecaPaleta(1, 6)->Indice_Fig, 5);
  EXPECT_EQ(b.pecaPaleta(1, 5)->Indice_Fig, 0);
}

// ---------------------------------------------------------------- placing

TEST(Placing, FiguresFillTheNextFreeCellAndTheSameOneTwiceInARowIsRefused) {
  StoryBoard b = montado(abc());
  for (int n : {1, 2, 2, 3}) b.Seleciona_Celula(n);
  EXPECT_EQ(quadro(b), "1 2 3 - - -");
  // A cell takes the Tag of the figure placed in it, here piece 1, sub-piece 2.
  EXPECT_EQ(b.FrelG()[2].Tag, "1/2");
  // Refused placements are recorded as well.
  EXPECT_EQ(b.memoria().slot(b.Historia_Atual()).Sequencia, "1;2;2;3;");
}

TEST(Placing, AFullBoardRecordsButPlacesNothing) {
  StoryBoard b = montado(abc());
  // The seventh placement finds all six cells filled, so the board is unchanged but the figure
  // still goes into the record.
  for (int n : {1, 2, 1, 2, 1, 2, 3}) b.Seleciona_Celula(n);
  EXPECT_EQ(quadro(b), "1 2 1 2 1 2");
  EXPECT_TRUE(b.memoria().slot(1).Sequencia.endsWith("3;"));
}

TEST(Placing, PresetsStartOnTheBoardInTheFirstFreeCells) {
  // A nonzero preset field marks a preset and "0" does not: B (figure 2) and D (figure 4) fill
  // cells 1 and 2 in palette order, not in the order of their preset values.
  StoryBoard b = montado(historia(1, 1, {{fig("A"), fig("B", "5"), fig("C", "0"), fig("D", "1")}}));
  EXPECT_EQ(quadro(b), "2 4 - - - -");
}

TEST(Placing, ModeFourUsesEachFigureOnceAndReplacingBringsItBack) {
  // Mode 4 hides a placed figure from the palette; placing into a marked cell swaps its figure, so
  // figure 1 comes back and figure 2 goes.
  StoryBoard b = montado(abc(1, 4));
  b.Seleciona_Celula(1);
  EXPECT_FALSE(b.Fig()[1].Visible);
  EXPECT_TRUE(b.Fig()[2].Visible);
  b.FrelG_Click(1);
  ASSERT_TRUE(b.Quadro().Visible);
  b.Seleciona_Celula(2);  // replaces the marked cell: no sound, the mark stays
  EXPECT_EQ(quadro(b), "2 - - - - -");
  EXPECT_TRUE(b.Fig()[1].Visible);
  EXPECT_FALSE(b.Fig()[2].Visible);
  EXPECT_TRUE(b.Quadro().Visible);
  // In other modes the palette keeps every figure.
  StoryBoard outro = montado(abc(1, 1));
  outro.Seleciona_Celula(1);
  EXPECT_TRUE(outro.Fig()[1].Visible);
}

// While a mark is showing, a click on any cell only hides it and resets its Tag to "0"; the next
// click marks again, and a placement then replaces the marked cell.
TEST(Marks, AClickMarksACellAndAnyClickWhileMarkedOnlyRemovesTheMark) {
  StoryBoard b = montado(abc());
  b.Seleciona_Celula(1);
  b.Seleciona_Celula(2);
  b.FrelG_Click(2);
  EXPECT_TRUE(b.Quadro().Visible);
  EXPECT_EQ(b.Quadro().Tag, "2");
  // Cell 2 starts at x 562.5 (half of 1125, the last cell's x), and the mark is inset by 5 to
  // 567.5, with a side of 500 - 5 = 495.
  EXPECT_EQ(b.Quadro().rect, QRectF(567.5, 5, 495, 495));
  b.FrelG_Click(1);
  EXPECT_FALSE(b.Quadro().Visible);
  EXPECT_EQ(b.Quadro().Tag, "0");
  b.FrelG_Click(1);
  EXPECT_EQ(b.Quadro().Tag, "1");
  b.Seleciona_Celula(3);
  EXPECT_EQ(quadro(b), "3 2 - - - -");
}

TEST(Marks, ASetUpTakesTheMarkAwaySoPresetsDoNotReplaceOneAnother) {
  StoryBoard b = montado(abc());
  b.Seleciona_Celula(1);
  b.FrelG_Click(1);
  b.recebeTextoAula(texto(historia(1, 1, {{fig("P", "1"), fig("Q", "1"), fig("R")}}, 502)));
  EXPECT_FALSE(b.Quadro().Visible);
  EXPECT_EQ(quadro(b), "1 2 - - - -");
}

// In kind 2 the text box under a filled cell shows the figure's text; a double click doubles its
// width to 750 and recolours it, and a second one restores the size and colour from the Tag while
// keeping the typed text.
TEST(Texts, KindTwoShowsTheFigureTextAndADoubleClickEnlargesAndRestores) {
  StoryBoard b = montado(abc(2));
  b.Seleciona_Celula(2);
  const CaixaTexto& t = b.Texto()[1];
  EXPECT_TRUE(t.Visible);
  EXPECT_EQ(t.Text, "texto B");
  b.Texto_DblClick(1);
  EXPECT_EQ(t.rect.width(), 750);
  EXPECT_EQ(t.BackColor, 0xC0FFFF);
  b.setTexto(1, "o gato");
  b.Texto_DblClick(1);
  EXPECT_EQ(t.rect, QRectF(0, 375, 375, 125));
  EXPECT_EQ(t.BackColor, 0xC0E0FF);
  EXPECT_EQ(t.Text, "o gato");
  // Kind 1 keeps its text boxes hidden.
  StoryBoard um = montado(abc(1));
  um.Seleciona_Celula(2);
  EXPECT_FALSE(um.Texto()[1].Visible);
}

// Kind-3 strips carry no normal size in their Tag, so a restore leaves the doubled width (4000) in
// place.
TEST(Texts, AStripWithoutItsNormalSizeStaysAsItIsWhenRestored) {
  StoryBoard b = montado(abc(3));
  const QRectF antes = b.Texto()[1].rect;
  b.Texto_DblClick(1);
  b.Texto_DblClick(1);
  EXPECT_EQ(b.Texto()[1].rect.height(), antes.height());
  EXPECT_EQ(b.Texto()[1].rect.width(), 2 * antes.width());
}

struct CorrectionCase {
  QString modelo;
  QString copia;
  QString corrigida;
};
class Correction : public ::testing::TestWithParam<CorrectionCase> {};

// The copy is the cell one strip below the model: 1 + Colunas_Quadro, which is cell 5 on a
// four-column kind-2 board.
TEST_P(Correction, TheCopyOneStripDownIsMarkedAgainstTheModel) {
  StoryBoard b = montado(abc(2));
  const int abaixo = 1 + b.Colunas_Quadro();
  b.setTexto(1, GetParam().modelo);
  b.setTexto(abaixo, GetParam().copia);
  b.Corr_Texto_Click();
  EXPECT_EQ(b.Texto()[abaixo].Text, GetParam().corrigida);
  EXPECT_EQ(b.Texto()[1].Text, GetParam().modelo);
}

// A longer copy is cut to the model's length ("casas" to "casa"), a shorter one is padded with '*'
// ("ca" to "ca**"), and an empty model empties the copy.
INSTANTIATE_TEST_SUITE_P(
    Textos, Correction,
    ::testing::Values(CorrectionCase{"casa", "caza", "ca*a"}, CorrectionCase{"casa", "cAza", "c**a"},
                      CorrectionCase{"casa", "CASA", "CASA"}, CorrectionCase{"casa", "casas", "casa"},
                      CorrectionCase{"casa", "ca", "ca**"}, CorrectionCase{"", "algo", ""}));

// Kind 3 has no cells, so there is no strip below and the button changes neither text.
TEST(Correction, BoardsWithoutAStripBelowAreLeftAlone) {
  StoryBoard tiras = montado(abc(3));
  tiras.setTexto(1, "modelo");
  tiras.setTexto(2, "copia");
  tiras.Corr_Texto_Click();
  EXPECT_EQ(tiras.Texto()[1].Text, "modelo");
  EXPECT_EQ(tiras.Texto()[2].Text, "copia");
}

TEST(Clearing, LimparFrelEmptiesTheBoardAndModeFourGetsItsFiguresBack) {
  StoryBoard b = montado(abc(2, 4));
  b.Seleciona_Celula(1);
  b.Seleciona_Celula(2);
  b.LimpFrel_Click();
  EXPECT_EQ(quadro(b), "- - - - - - - -");
  EXPECT_TRUE(b.Fig()[1].Visible);
  EXPECT_TRUE(b.Fig()[2].Visible);
  EXPECT_EQ(b.Texto()[1].Text, "texto A");  // the text stays, hidden
  EXPECT_FALSE(b.Texto()[1].Visible);
  EXPECT_FALSE(b.celulaImpressa(1).temFigura);
}

// ---------------------------------------------------------------- memory of stories

TEST(Memory, AStoryThatComesBackIsRebuiltAsThePupilLeftIt) {
  // P is a preset and fills cell 1 as figure 3; the second 2 is refused but still recorded.
  StoryBoard b = montado(historia(1, 1, {{fig("A"), fig("B"), fig("P", "1")}}, 501));
  for (int n : {1, 2, 2}) b.Seleciona_Celula(n);
  ASSERT_EQ(quadro(b), "3 1 2 - - -");
  b.recebeTextoAula(texto(abc(1, 1, 502)));
  b.Seleciona_Celula(3);
  b.recebeTextoAula(texto(historia(1, 1, {{fig("A"), fig("B"), fig("P", "1")}}, 501)));
  EXPECT_EQ(b.Historia_Atual(), 1);
  EXPECT_EQ(quadro(b), "3 1 2 - - -");
  // The preset is neither recorded nor replayed twice, and the other story's
  // record holds only its own figure.
  EXPECT_EQ(b.memoria().slot(1).Sequencia, "1;2;2;");
  EXPECT_EQ(b.memoria().slot(2).Sequencia, "3;");
}

// There are twenty slots; story 21 gets slot 0, so its placement shows on the board but is stored
// nowhere, and story 20 is rebuilt from its own slot.
TEST(Memory, TheTwentyFirstStoryGetsNoSlotAndRecordsNothing) {
  StoryBoard b;
  for (int cod = 1; cod <= 20; ++cod) {
    b.recebeTextoAula(texto(abc(1, 1, float(cod))));
    b.Seleciona_Celula(1);
  }
  b.recebeTextoAula(texto(abc(1, 1, 21)));
  EXPECT_EQ(b.Historia_Atual(), 0);
  b.Seleciona_Celula(3);
  EXPECT_EQ(quadro(b), "3 - - - - -");
  for (int s = 1; s <= 20; ++s) EXPECT_EQ(b.memoria().slot(s).Sequencia, "1;") << s;
  b.recebeTextoAula(texto(abc(1, 1, 20)));
  EXPECT_EQ(quadro(b), "1 - - - - -");
}

// 4465 and 70001 differ by exactly 65536, so codes cut to sixteen bits would share a slot; here
// they stay apart.
TEST(Memory, LessonCodesBeyondSixteenBitsAreKeptWhole) {
  StoryBoard b = montado(abc(1, 1, 70001));
  b.Seleciona_Celula(2);
  b.recebeTextoAula(texto(abc(1, 1, 4465)));  // 70001 - 65536
  EXPECT_EQ(quadro(b), "- - - - - -");
  b.recebeTextoAula(texto(abc(1, 1, 70001)));
  EXPECT_EQ(quadro(b), "2 - - - - -");
}

// CmdBaralho_Click empties the board and frees the slot (Cod_Aula 0), so on its return the story
// shows only its preset P, which is figure 2.
TEST(Memory, LimparFigurasFreesTheSlotSoTheStoryComesBackWithItsPresetsOnly) {
  const lesson::Aula a = historia(1, 1, {{fig("A"), fig("P", "1")}}, 501);
  StoryBoard b = montado(a);
  b.Seleciona_Celula(1);
  b.CmdBaralho_Click();
  EXPECT_EQ(b.memoria().slot(1).Cod_Aula, 0);
  EXPECT_EQ(quadro(b), "- - - - - -");
  b.recebeTextoAula(texto(abc(1, 1, 502)));
  b.recebeTextoAula(texto(a));
  EXPECT_EQ(quadro(b), "2 - - - - -");
}

// A text that cannot be read leaves a palette holding only the unused slot 0, no tabs, and no
// current story.
TEST(BadInput, ARefusedTextSetsUpAnEmptyBoard) {
  StoryBoard b = montado(abc());
  b.Seleciona_Celula(1);
  b.recebeTextoAula(QStringLiteral("(99999,99999) lixo"));
  EXPECT_EQ(b.Fig().size(), 1);
  EXPECT_TRUE(b.abas().isEmpty());
  EXPECT_EQ(b.Historia_Atual(), 0);
  EXPECT_FALSE(b.FrelG()[1].Visible);
  // Placing on it does nothing and records nothing.
  b.Seleciona_Celula(1);
  // The "1;" is the placement made before the bad text; nothing is added after it.
  EXPECT_EQ(b.memoria().slot(1).Sequencia, "1;");
}

TEST(Sound, TheSubPiecesSoundPlaysWhenPlacedInAFreeCellAndOnTheRightButton) {
  StoryBoard b;
  QStringList tocados;
  b.tocaSom = [&](const QString& s) { tocados << s; };
  // A has the sound A.wav and B has none; the last argument turns on the mode's sound flag.
  lesson::Aula a = historia(1, 1, {{fig("A"), {"B", "texto B", "", ""}}}, 501, true);
  b.recebeTextoAula(texto(a));
  b.Seleciona_Celula(1);
  b.Seleciona_Celula(2);  // no sound
  b.Fig_MouseDown(1, true);
  b.FrelG_Click(1);
  b.Seleciona_Celula(1);  // replacing a marked cell is silent
  // One play comes from placing A in a free cell and one from the right button on figure 1;
  // placing B and replacing a marked cell add nothing.
  EXPECT_EQ(tocados, (QStringList{"A.wav", "A.wav"}));
  // Without the mode's sound flag nothing plays.
  tocados.clear();
  a.Modos(1).ComSom = false;
  a.CodAula = 502;
  b.recebeTextoAula(texto(a));
  b.Seleciona_Celula(1);
  b.Fig_MouseDown(1, true);
  EXPECT_TRUE(tocados.isEmpty());
}

// An "&H" prefix reads hexadecimal, with leading spaces and a trailing '&' allowed; otherwise the
// leading digits are read up to the first other character, and text without a leading number gives
// 0.
TEST(Numbers, TextsAreReadAsTheirLeadingNumberOrHexadecimal) {
  EXPECT_EQ(numeroTexto("&HC0E0FF"), 0xC0E0FF);
  EXPECT_EQ(numeroTexto(" &hc0ffff&"), 0xC0FFFF);
  EXPECT_EQ(numeroTexto("3/7"), 3);
  EXPECT_EQ(numeroTexto(""), 0);
  EXPECT_EQ(numeroTexto("x1"), 0);
}

// leOpcoes reads the run flag and the numbers in brackets, yet a freshly built board keeps the
// format "11" with scanning off and its timer stopped.
TEST(Options, TheOptionsOfTheFormatTextStayInertAfterTheDefaults) {
  const OpcoesHistoria o = leOpcoes("R(3) L(4)");
  EXPECT_TRUE(o.rodar);
  EXPECT_EQ(o.segundosVarredura, 3);
  EXPECT_EQ(o.linhas, 4);
  EXPECT_FALSE(leOpcoes("1").rodar);
  StoryBoard b = montado(abc());
  EXPECT_EQ(b.ajustes().Formato, "11");
  EXPECT_FALSE(b.menus().RF);
  EXPECT_FALSE(b.Timer().Enabled);
}

}  // namespace
}  // namespace tavelo::stories
