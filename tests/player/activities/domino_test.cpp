// The domino: where a tile fits on the board, the board's and the hand's
// layout, the cell under a drop, and the form run by the core on a lesson.
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "player/activities/domino/domino.h"
#include "player/activities/domino/regras_domino.h"
#include "player/activities/form_fixture.h"

namespace tavelo::player {
namespace {

const RetanguloTwips kPrimeira{120, 120, 990, 975};

TEST(DominoRules, ValuesGoTogetherWhenEqualOrEitherIsEmpty) {
  EXPECT_TRUE(RegrasDomino::valoresCombinam(QStringLiteral("3"), QStringLiteral("3")));
  EXPECT_TRUE(RegrasDomino::valoresCombinam(QString(), QStringLiteral("3")));
  EXPECT_TRUE(RegrasDomino::valoresCombinam(QStringLiteral("3"), QString()));
  EXPECT_FALSE(RegrasDomino::valoresCombinam(QStringLiteral("3"), QStringLiteral("03")));
}

struct FitCase {
  const char* nome;
  std::vector<std::pair<int, QString>> antes;  // tiles laid first: cell, value (both halves)
  QString vm, vo;
  int c;
  int outra;  // -1: does not fit
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.nome; }

class DominoFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(DominoFit, TheOtherHalfGoesToTheFirstPlaceThatFits) {
  const FitCase& c = GetParam();
  RegrasDomino r;
  for (const auto& [casa, valor] : c.antes) ASSERT_TRUE(r.encaixa(valor, valor, casa)) << casa;
  const std::optional<int> outra = r.encaixa(c.vm, c.vo, c.c);
  if (c.outra < 0) {
    EXPECT_FALSE(outra.has_value());
  } else {
    ASSERT_TRUE(outra.has_value());
    EXPECT_EQ(*outra, c.outra);
    EXPECT_EQ(r.valorCasa(c.c), c.vm);
    EXPECT_EQ(r.valorCasa(c.outra), c.vo);
  }
}

const QString k1 = QStringLiteral("1"), k2 = QStringLiteral("2"), k0 = QStringLiteral("0");

INSTANTIATE_TEST_SUITE_P(
    Cases, DominoFit,
    ::testing::Values(FitCase{"EmptyBoardRight", {}, k1, k2, 20, 21},
                      FitCase{"LastColumnGoesLeft", {}, k1, k2, 10, 9},
                      FitCase{"OccupiedCell", {{20, k1}}, k1, k1, 20, -1},
                      // A tile laid on 30/31 with value 1; a half 2 beside it does not fit.
                      FitCase{"MismatchedNeighbour", {{30, k1}}, k2, k2, 29, -1},
                      FitCase{"MatchingNeighbour", {{30, k1}}, k1, k2, 29, 28},
                      // Cells 10 and 11 are not neighbours, either way.
                      FitCase{"TenDoesNotBlockEleven", {{9, k1}}, k2, k2, 11, 12},
                      FitCase{"ElevenDoesNotBlockTen", {{11, k1}}, k2, k2, 10, 9},
                      // Right blocked by a different value: the other half goes left.
                      FitCase{"RightBlockedGoesLeft", {{23, k1}}, k2, k2, 21, 20},
                      // Bottom row, right, left and below impossible: upward.
                      FitCase{"BottomRowGoesUp", {{45, k1}, {48, k1}}, k1, k2, 47, 36},
                      // Top row never goes up: with the other three blocked the tile fails.
                      FitCase{"TopRowNeverUp", {{0, k1}, {3, k1}, {13, k1}}, k1, k2, 2, -1},
                      FitCase{"ZerosAlwaysFit", {{30, k0}, {41, k0}}, k0, k0, 19, 20}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.nome); });

TEST(DominoRules, BoardAndHandLayout) {
  EXPECT_EQ(RegrasDomino::casa(0, kPrimeira), (RetanguloTwips{120, 120, 990, 975}));
  EXPECT_EQ(RegrasDomino::casa(12, kPrimeira), (RetanguloTwips{1110, 1095, 990, 975}));
  EXPECT_EQ(RegrasDomino::casa(54, kPrimeira), (RetanguloTwips{10020, 4020, 990, 975}));
  // Edges belong to the lower cell.
  EXPECT_EQ(RegrasDomino::casaNoPonto(1110, 500, kPrimeira), 0);
  EXPECT_EQ(RegrasDomino::casaNoPonto(1111, 500, kPrimeira), 1);
  EXPECT_EQ(RegrasDomino::casaNoPonto(5000, 5000, kPrimeira), -1);
  EXPECT_EQ(RegrasDomino::casaNoPonto(100, 500, kPrimeira), -1);
  EXPECT_EQ(RegrasDomino::metade(0, false), (RetanguloTwips{120, 5160, 975, 975}));
  EXPECT_EQ(RegrasDomino::metade(8, true), (RetanguloTwips{10680, 6120, 975, 975}));
  EXPECT_EQ(RegrasDomino::pecasDistribuidas(4), 4);
  EXPECT_EQ(RegrasDomino::pecasDistribuidas(12), 9);
  EXPECT_EQ(RegrasDomino::pecasDistribuidas(0), 0);
}

class DominoForm : public test::FormFixture {
 protected:
  Domino& startDomino(int itens) {
    lesson::Aula a = test::lessonOf(itens, 2);
    for (int i = 1; i <= itens; ++i) {
      a.Pecas(i, 1).Valor = static_cast<std::int16_t>(i);
      a.Pecas(i, 2).Valor = static_cast<std::int16_t>(i + 1);
    }
    return start<Domino>(a, QStringLiteral("DOMINO"));
  }
  // Picks tile half `metade` up at its centre and drops it at the centre of board cell c.
  void play(Domino& f, int metade, int c) {
    test::press(f, QStringLiteral("Peca"), metade);
    const RetanguloTwips casa = RegrasDomino::casa(c, kPrimeira);
    drop(f, QPointF(casa.esquerda + casa.largura / 2, casa.topo + casa.altura / 2));
  }
  // The held tile let go over a point of the form (twips).
  void drop(Domino& f, QPointF p) {
    QWidget* superficie = test::named(f, QStringLiteral("Im"));
    test::moveToTwips(superficie, p);
    test::clickAtTwips(superficie, p);
  }
};

TEST_F(DominoForm, TilesFitOrComeBackAsWrongAnswers) {
  recordMarks();
  Domino& f = startDomino(3);
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.tabu.size(), 55);
  EXPECT_EQ(f.valorMetade(0), QStringLiteral("1"));
  EXPECT_EQ(f.valorMetade(5), QStringLiteral("4"));
  EXPECT_TRUE(f.Peca[17]->isHidden());  // tiles not dealt stay out of the hand
  play(f, 0, 20);                       // tile 1-2: 1 on cell 20, 2 on 21
  EXPECT_EQ(f.regras.valorCasa(20), QStringLiteral("1"));
  EXPECT_EQ(f.regras.valorCasa(21), QStringLiteral("2"));
  EXPECT_TRUE(f.Peca[0]->isHidden());
  EXPECT_FALSE(f.Im->isVisible());
  play(f, 3, 43);  // tile 2-3 by its second half, in the last column: 2 goes left
  EXPECT_EQ(f.regras.valorCasa(43), QStringLiteral("3"));
  EXPECT_EQ(f.regras.valorCasa(42), QStringLiteral("2"));
  play(f, 4, 32);  // tile 3-4: its 3 under the 2 on cell 21 does not fit
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));
  EXPECT_FALSE(f.Peca[4]->isHidden());  // back in the hand
  EXPECT_FALSE(f.Peca[5]->isHidden());
  // A drop outside the board beeps and records nothing.
  test::press(f, QStringLiteral("Peca"), 4);
  drop(f, QPointF(11500, 6800));
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));
  EXPECT_FALSE(f.Peca[4]->isHidden());
  EXPECT_EQ(marks(), QStringLiteral("1|0|10|11|10|11|10|11|20|10|11"));
}

// A tap or a warped pointer reaches the drop point in one move: a second tile
// let go where the first one was must be judged there, not at its grip.
TEST_F(DominoForm, ASecondDropOnTheSamePointIsJudgedThere) {
  recordMarks();
  Domino& f = startDomino(3);
  play(f, 0, 20);
  ASSERT_EQ(f.regras.valorCasa(20), QStringLiteral("1"));
  play(f, 2, 20);  // tile 2-3 on the taken cell 20: wrong, back in the hand
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));
  EXPECT_EQ(f.regras.valorCasa(0), QString());
  EXPECT_EQ(f.regras.valorCasa(1), QString());
  EXPECT_FALSE(f.Peca[2]->isHidden());
}

TEST_F(DominoForm, MoreThanNineTilesDealTheFirstNine) {
  Domino& f = startDomino(12);
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(f.valorMetade(16), QStringLiteral("9"));
  EXPECT_EQ(f.valorMetade(17), QStringLiteral("10"));
  EXPECT_FALSE(f.Peca[17]->isHidden());
}

TEST_F(DominoForm, OcupadoBlocksAndARestartClearsTheBoardNotThePile) {
  Domino& f = startDomino(2);
  play(f, 0, 0);
  state().Ocupado = true;
  test::press(f, QStringLiteral("Peca"), 2);
  EXPECT_FALSE(f.Segurando);
  EXPECT_EQ(key(f, 112), 112);
  state().Ocupado = false;
  f.Pos_X = 77;
  EXPECT_EQ(key(f, 113), 0);
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(f.tabu.size(), 55);  // made once for the form
  EXPECT_EQ(f.findChildren<ImagemClicavel*>(QRegularExpression(QStringLiteral("^tabu_"))).size(), 55);
  EXPECT_EQ(f.regras.valorCasa(0), QString());
  EXPECT_FALSE(f.Peca[0]->isHidden());
  EXPECT_EQ(f.Pos_X, 77);  // the form's members keep their values
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Dominó"));
}

}  // namespace
}  // namespace tavelo::player
