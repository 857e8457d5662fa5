// The jigsaw puzzle: cells and grids by sub-mode, the layout in twips, the
// pre-placed cells, the place under a drop, the laying and judging of cells,
// the picture's cutting, and the form run by the core on a lesson.
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "player/activities/form_fixture.h"
#include "player/activities/jigsaw/picture_clip.h"
#include "player/activities/jigsaw/quebra.h"
#include "player/activities/jigsaw/regras_quebra.h"
#include "player/forms/panel/ctr.h"
#include "support/wait.h"

namespace tavelo::player {
namespace {

using Colocacao = RegrasQuebra::Colocacao;

const RetanguloTwips kFundo{360, 120, 5295, 3375};
const RetanguloTwips kBandeja{0, 3600, 11895, 3525};

TEST(JigsawRules, CellsAndGridsBySubMode) {
  struct Case {
    int subModo, celulas, colunas, linhas;
  };
  const Case cases[] = {{1, 2, 2, 1}, {2, 3, 3, 1}, {3, 4, 2, 2},  {4, 6, 3, 2},
                        {5, 9, 3, 3}, {0, 0, 0, 0}, {-1, 0, 0, 0}, {6, 0, 0, 0}};
  for (const Case& c : cases) {
    const int n = RegrasQuebra::celulas(c.subModo);
    EXPECT_EQ(n, c.celulas) << c.subModo;
    EXPECT_EQ(RegrasQuebra::grade(n).colunas, c.colunas) << c.subModo;
    EXPECT_EQ(RegrasQuebra::grade(n).linhas, c.linhas) << c.subModo;
  }
  EXPECT_EQ(RegrasQuebra::listaInicial(4), QStringLiteral("0;1;2;3"));
}

TEST(JigsawRules, NineCellsFillTheTrayInTwoRows) {
  RegrasQuebra r;
  r.monta(9, kFundo, kBandeja);
  EXPECT_DOUBLE_EQ(r.larguraCelula(), 1765);
  EXPECT_DOUBLE_EQ(r.alturaCelula(), 1125);
  const double esquerdas[] = {180, 2125, 4070, 6015, 7960, 9905, 180, 2125, 4070};
  for (int i = 0; i < 9; ++i) {
    EXPECT_DOUBLE_EQ(r.bandeja()[i].esquerda, esquerdas[i]) << i;
    EXPECT_DOUBLE_EQ(r.bandeja()[i].topo, i < 6 ? 3690 : 3600 + 1395) << i;
  }
  // Places lie row by row over the board.
  EXPECT_EQ(r.lugares()[0], (RetanguloTwips{360, 120, 1765, 1125}));
  EXPECT_EQ(r.lugares()[5], (RetanguloTwips{360 + 2 * 1765, 120 + 1125, 1765, 1125}));
  for (int n : {2, 3, 4, 6}) {
    RegrasQuebra s;
    s.monta(n, kFundo, kBandeja);
    for (const RetanguloTwips& c : s.bandeja()) EXPECT_DOUBLE_EQ(c.topo, 3690) << n;
  }
}

TEST(JigsawRules, PrePlacedCellsNameCellsOfThePuzzle) {
  RegrasQuebra r;
  r.monta(9, kFundo, kBandeja);
  r.setLista(QStringLiteral("8;2;0;7;1;3;6;4;5"));
  using Par = QPair<int, int>;
  EXPECT_EQ(r.preColocacao(QStringLiteral("1,5")), (QVector<Par>{{2, 0}, {7, 4}}));
  // Cell 3 twice (laid once, a beep for the second), then 0, a word and 12: none.
  EXPECT_EQ(r.preColocacao(QStringLiteral("3,3,0,x,12")), (QVector<Par>{{1, 2}, {1, 2}}));
  EXPECT_EQ(r.preColocacao(QStringLiteral(",2.5, 9 ,")), (QVector<Par>{{0, 8}}));
  EXPECT_TRUE(r.preColocacao(QString()).isEmpty());
}

TEST(JigsawRules, TheDropGoesToTheLowestPlaceHoldingTheCentre) {
  RegrasQuebra r;
  r.monta(4, kFundo, kBandeja);  // 2 x 2 cells of 2647.5 x 1687.5
  EXPECT_EQ(r.lugarNoPonto(360, 120), 0);
  EXPECT_EQ(r.lugarNoPonto(360 + 2647.5, 500), 0);  // a shared edge: the lower place
  EXPECT_EQ(r.lugarNoPonto(360 + 2648, 500), 1);
  EXPECT_EQ(r.lugarNoPonto(1000, 120 + 1687.5 + 1), 2);
  EXPECT_EQ(r.lugarNoPonto(359, 500), -1);
  EXPECT_EQ(r.lugarNoPonto(1000, 4000), -1);
}

struct ModeCase {
  int modo;
  Colocacao errada;  // a cell on a wrong place
  bool judgesWhole;  // the whole puzzle right is a right answer
};

TEST(JigsawRules, LayingAndJudgingByMode) {
  const ModeCase cases[] = {{1, Colocacao::Errada, true},
                            {2, Colocacao::Errada, true},
                            {3, Colocacao::Recusada, true},
                            {4, Colocacao::Colocada, false},
                            {0, Colocacao::Colocada, false}};
  for (const ModeCase& c : cases) {
    RegrasQuebra r;
    r.monta(2, kFundo, kBandeja);
    r.setLista(QStringLiteral("1;0"));  // tray 0 shows cell 1, tray 1 cell 0
    EXPECT_EQ(r.coloca(0, 0, c.modo), c.errada) << c.modo;
    if (c.errada != Colocacao::Recusada) {
      EXPECT_EQ(r.coloca(1, 0, c.modo), Colocacao::LugarOcupado) << c.modo;
      EXPECT_EQ(r.retira(0), 0) << c.modo;
      EXPECT_EQ(r.retira(0), -1) << c.modo;
    }
    EXPECT_EQ(r.nColocadas(), 0) << c.modo;
    EXPECT_EQ(r.coloca(1, 0, c.modo), Colocacao::Colocada) << c.modo;
    const Colocacao ultima = r.coloca(0, 1, c.modo);
    EXPECT_EQ(ultima, c.judgesWhole ? Colocacao::Completa : Colocacao::Colocada) << c.modo;
    // A cell taken out of the finished puzzle and laid again is no second right answer.
    EXPECT_EQ(r.retira(1), 0);
    EXPECT_EQ(r.coloca(0, 1, c.modo), Colocacao::Colocada) << c.modo;
    // A new lay-out is a new puzzle.
    r.monta(2, kFundo, kBandeja);
    r.setLista(QStringLiteral("0;1"));
    EXPECT_EQ(r.coloca(0, 0, c.modo), Colocacao::Colocada) << c.modo;
    EXPECT_EQ(r.coloca(1, 1, c.modo), ultima) << c.modo;
  }
}

TEST(JigsawRules, AFullPuzzleWithAWrongCellIsNoRightAnswer) {
  RegrasQuebra r;
  r.monta(2, kFundo, kBandeja);
  r.setLista(QStringLiteral("0;1"));
  EXPECT_EQ(r.coloca(1, 0, 1), Colocacao::Errada);
  EXPECT_EQ(r.coloca(0, 1, 1), Colocacao::Errada);
  EXPECT_EQ(r.nColocadas(), 2);
}

TEST(JigsawRules, PictureClipCutsRowByRow) {
  QImage img(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) img.setPixel(x, y, qRgb(x / 100 * 80, y / 100 * 80, 0));
  PictureClip clip;
  clip.setPicture(img);
  clip.Rows = 2;
  clip.Cols = 3;
  EXPECT_EQ(clip.GraphicCell(0).size(), QSize(100, 100));
  EXPECT_EQ(clip.GraphicCell(4).pixel(50, 50), qRgb(80, 80, 0));
  EXPECT_EQ(clip.GraphicCell(2).pixel(0, 0), qRgb(160, 0, 0));
  EXPECT_TRUE(clip.GraphicCell(6).isNull());
  EXPECT_TRUE(PictureClip().GraphicCell(0).isNull());
}

class JigsawForm : public test::FormFixture {
 protected:
  // A 2 x 2 picture of four colours, written where the lesson names it.
  QString picture() {
    QImage img(400, 300, QImage::Format_RGB32);
    const QRgb cores[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) img.setPixel(x, y, cores[(y / 150) * 2 + x / 200]);
    const QString arquivo = figuras_.filePath(QStringLiteral("quadro.png"));
    img.save(arquivo);
    return arquivo;
  }
  Quebra& startJigsaw(int modo, const QString& subModo, const QString& colocadas = {}, int atividade = 1) {
    lesson::Aula a = test::lessonOf(1, 3, atividade, modo, QStringLiteral("F"), subModo);
    a.Pecas(1, 1).Figura = picture();
    a.Opcoes(1).Texto = colocadas;
    return start<Quebra>(a, QStringLiteral("QUEBRA CABEÇA"));
  }
  // Carries tray image i to the centre of place k, as the pupil does with the mouse.
  void carry(Quebra& f, int i, int k) {
    const RetanguloTwips lugar = f.regras.lugares()[k];
    test::clickAtTwips(test::named(f, QStringLiteral("Peca"), i), QPointF(30, 45));
    QWidget* base = test::named(f, QStringLiteral("I_Base"));
    test::moveToTwips(base, QPointF(lugar.esquerda + 30, lugar.topo + 45));
    test::clickAtTwips(base, QPointF(lugar.esquerda + 30, lugar.topo + 45));
  }
  void solve(Quebra& f) {
    for (int i = 0; i < f.regras.nCelulas(); ++i) carry(f, i, f.regras.celulaDe(i));
  }

  QTemporaryDir figuras_{QDir::tempPath() + QStringLiteral("/figurasXXXXXX")};
};

TEST_F(JigsawForm, CellsAreCutCarriedAndTheWholePuzzleJudged) {
  recordMarks();
  Quebra& f = startJigsaw(1, QStringLiteral("3"));
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(state().Atividade_Carregada, QStringLiteral("QUEBRA"));
  EXPECT_EQ(f.regras.nCelulas(), 4);
  EXPECT_FALSE(f.loca[3]->isHidden());
  EXPECT_TRUE(f.loca[4]->isHidden());
  // Each tray image shows its own cell of the picture.
  const QRgb cores[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(f.Peca[i]->pixmap().toImage().pixel(10, 10), cores[f.regras.celulaDe(i)]) << i;

  const int errada = (f.regras.celulaDe(0) + 1) % 4;
  carry(f, 0, errada);
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));
  EXPECT_EQ(f.regras.naPosicao(errada), 0);        // it stays on the wrong place
  test::press(f, QStringLiteral("loca"), errada);  // taken back
  EXPECT_EQ(f.regras.naPosicao(errada), -1);
  EXPECT_FALSE(f.Peca[0]->isHidden());
  solve(f);
  EXPECT_EQ(answers(), QStringLiteral("0,E;0,A;"));
  // The lesson's sub-mode, applied again as its start moves the bar, starts
  // the activity once all the same; the finished puzzle ends the lesson (mark 22).
  EXPECT_EQ(marks(), QStringLiteral("1|0|10|11|20|12|10|11|10|11|10|11|10|11|21|22"));
  EXPECT_FALSE(f.loaded());
}

// The pupil finishes the puzzle with the mouse: one right answer, and the
// lesson ends with it, the reward row far from full.
TEST_F(JigsawForm, AFinishedPuzzleIsOneRightAnswerAndEndsTheLesson) {
  for (int modo : {1, 3}) {
    SCOPED_TRACE(modo);
    Quebra& f = startJigsaw(modo, QStringLiteral("1"));
    ASSERT_TRUE(f.loaded());
    for (int i = 0; i < f.regras.nCelulas(); ++i) {
      const int k = f.regras.celulaDe(i);
      test::clickOn(f.Peca[i]);
      test::moveTo(f, test::centreIn(f.loca[k]));
      test::clickAt(f, test::centreIn(f.loca[k]));
    }
    EXPECT_EQ(answers(), QStringLiteral("0,A;"));
    EXPECT_TRUE(state().Proxima_Pedida);
    EXPECT_FALSE(f.loaded());
    EXPECT_FALSE(core_.panelVisible());
  }
}

TEST_F(JigsawForm, ModeThreeRefusesAWrongPlaceAndHidesTheModel) {
  Quebra& f = startJigsaw(3, QStringLiteral("1"));
  EXPECT_TRUE(f.Memo->isHidden());
  const int errada = 1 - f.regras.celulaDe(0);
  carry(f, 0, errada);
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));
  EXPECT_EQ(f.regras.naPosicao(errada), -1);
  EXPECT_FALSE(f.Peca[0]->isHidden());
  test::press(f, QStringLiteral("Memória"));  // variant 1 shows the model on demand, in every mode
  EXPECT_FALSE(f.Memo->isHidden());
  EXPECT_EQ(key(f, 32), 0);
  EXPECT_TRUE(f.Memo->isHidden());
}

TEST_F(JigsawForm, ADropOutsideThePlacesLeavesTheCellInTheTray) {
  Quebra& f = startJigsaw(1, QStringLiteral("2"));
  test::clickAtTwips(test::named(f, QStringLiteral("Peca"), 1), QPointF(10, 10));
  EXPECT_TRUE(f.I_Base->isVisible());
  test::clickAtTwips(test::named(f, QStringLiteral("I_Base")), QPointF(6000, 5000));
  EXPECT_FALSE(f.I_Base->isVisible());
  EXPECT_FALSE(f.Peca[1]->isHidden());
  EXPECT_EQ(answers(), QString());
  state().Ocupado = true;
  test::clickAtTwips(test::named(f, QStringLiteral("Peca"), 1), QPointF(10, 10));
  EXPECT_FALSE(f.Carregando);
  state().Ocupado = false;
}

TEST_F(JigsawForm, ArrowKeysChangeTheNumberOfCells) {
  Quebra& f = startJigsaw(1, QStringLiteral("2"));
  EXPECT_EQ(f.regras.nCelulas(), 3);
  EXPECT_EQ(key(f, 38), 0);
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(f.regras.nCelulas(), 4);
  EXPECT_EQ(key(f, 40), 0);
  EXPECT_EQ(f.regras.nCelulas(), 3);
  EXPECT_EQ(key(f, 65), 65);  // a letter is not the form's
  EXPECT_EQ(core_.panel().S_SubModo->maximum(), 5);
  f.Pega_X = 42;
  EXPECT_EQ(key(f, 113), 0);  // F2: the same form again, its members kept
  EXPECT_EQ(f.Pega_X, 42);
  EXPECT_EQ(f.regras.nCelulas(), 3);
}

TEST_F(JigsawForm, ASubModeAboveFiveIsLoweredWithoutAStartInsideTheStart) {
  Quebra& f = startJigsaw(1, QStringLiteral("7"));
  EXPECT_EQ(f.regras.nCelulas(), 9);
  EXPECT_EQ(state().SubModo, 5);
  EXPECT_EQ(core_.panel().S_SubModo->maximum(), 5);
  EXPECT_EQ(core_.panel().S_SubModo->value(), 5);
}

TEST_F(JigsawForm, ALessonWithoutSubModeIsRefusedWhateverTheBarShows) {
  // The lesson before leaves the panel's sub-mode bar at 3.
  Quebra& f = startJigsaw(1, QStringLiteral("3"));
  ASSERT_EQ(core_.panel().S_SubModo->value(), 3);
  ASSERT_EQ(answers(), QString());

  recordMarks();
  send(test::lessonOf(1, 3, 1, 1, QStringLiteral("F")), QStringLiteral("QUEBRA CABEÇA"));
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(state().SubModo, 0);
  EXPECT_EQ(boxesWith(QStringLiteral("QUEBRA CABEÇA")), 1);
  // The start ran once: no puzzle laid out, one lesson start mark, and no
  // stop inside it.
  EXPECT_EQ(marks(), QStringLiteral("0"));
  EXPECT_FALSE(state().Ocupado);
  EXPECT_TRUE(core_.panel().S_SubModo->isHidden());
  // The refused lesson asks for the next one once its start has returned.
  EXPECT_TRUE(::tavelo::test::waitFor([&] { return marks() == QStringLiteral("0|22"); }))
      << marks().toStdString();

  // A lesson with a sub-mode shows the bar again.
  Quebra& g = startJigsaw(1, QStringLiteral("2"));
  ASSERT_TRUE(g.loaded());
  EXPECT_EQ(g.regras.nCelulas(), 3);
  EXPECT_FALSE(core_.panel().S_SubModo->isHidden());
  EXPECT_FALSE(core_.panel().L_SubModo->isHidden());
}

TEST_F(JigsawForm, PrePlacedCellsThatFinishThePuzzleLeaveNothingToDoAndAreRefused) {
  // A puzzle finished before the pupil acts is no lesson: it is refused, and
  // no right answer is given for it.
  Quebra& f = startJigsaw(1, QStringLiteral("1"), QStringLiteral("1,2"));
  EXPECT_FALSE(f.loaded());
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(state().Ocupado);
  EXPECT_EQ(boxesWith(QStringLiteral("não pôde")), 1);
  EXPECT_EQ(answers(), QString());
}

TEST_F(JigsawForm, PrePlacedCellsLaidAtStartAndSkippedWhenTheyNameNone) {
  Quebra& f = startJigsaw(1, QStringLiteral("5"), QStringLiteral("3,3,0,x,12"));
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.regras.nColocadas(), 1);
  EXPECT_EQ(f.regras.celulaDe(f.regras.naPosicao(2)), 2);
  EXPECT_EQ(answers(), QString());
  EXPECT_FALSE(state().Ocupado);
}

TEST_F(JigsawForm, ABlankPictureStillPlays) {
  lesson::Aula a = test::lessonOf(1, 1, 1, 1, QStringLiteral("F"), QStringLiteral("1"));
  Quebra& f = start<Quebra>(a, QStringLiteral("QUEBRA CABEÇA"));
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.Peca[0]->pixmap().isNull());
  solve(f);
  EXPECT_EQ(answers(), QStringLiteral("0,A;"));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Quebra-cabeça"));
}

}  // namespace
}  // namespace tavelo::player
