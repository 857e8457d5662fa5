// Lessons that used to stay on screen with nothing left to do, or were never
// started, played through the form to their end: a grid judged right, a
// pairing of fewer than five items (the frames that pad it hold nothing to
// pair), counting's mode 7 with one figure too many taken back, memory's
// variant 6 with more items than places, and a path whose speed is written
// with a decimal comma. The reward row is of nine: only the task ends them.
#include <QTimer>

#include "player/activities/counting/contar.h"
#include "player/activities/grid/cruzada.h"
#include "player/activities/lesson_ends_fixture.h"
#include "player/activities/memory/memo.h"
#include "player/activities/pairing/compara.h"
#include "player/activities/path/percurso.h"
#include "player/activities/shared/geometria.h"
#include "player/activities/steering/v_game.h"

namespace tavelo::player::test {
namespace {

Placar linhaDeNove() {
  Placar p;
  p.maximo = 9;
  return p;
}

// ---- The grids ---------------------------------------------------------------------

struct CasoGrade {
  const char* nome;
  int modo;
  QStringList palavras;  // the items' word texts
  // The pupil's first try (cell and what it types, "*" a click that marks)
  // is wrong; the second makes the grid right.
  QList<QPair<int, QString>> errada, certa;
};
void PrintTo(const CasoGrade& c, std::ostream* os) { *os << c.nome; }

class GridEnds : public LessonEnds, public ::testing::WithParamInterface<CasoGrade> {};

// "Fim" judged right ends the lesson as a won lesson ends, after the wrong try.
TEST_P(GridEnds, ARightEndFinishesTheLesson) {
  const CasoGrade& c = GetParam();
  lesson::Aula a = aulaDe(int(c.palavras.size()) + 1, 1, 1, c.modo, QStringLiteral("T"));
  a.Pecas(1, 1).Texto = QStringLiteral("10/10");
  for (int k = 0; k < c.palavras.size(); ++k) a.Pecas(k + 2, 1).Texto = c.palavras[k];
  Placar p = linhaDeNove();
  Cruzada* f = start<Cruzada>(a, QStringLiteral("CRUZADA"), p);
  ASSERT_NE(f, nullptr);
  const auto faz = [&](const QList<QPair<int, QString>>& jogadas) {
    for (const auto& [celula, texto] : jogadas) {
      EXPECT_TRUE(clicaCelula(*f, celula)) << celula;
      if (texto != QLatin1String("*")) QTest::keyClicks(f, texto);
    }
    clickOn(f->BtFim);
  };
  if (!c.errada.isEmpty() || c.modo != 4) {
    faz(c.errada);
    p.errada();
    EXPECT_TRUE(f->loaded());
    EXPECT_FALSE(confere(p, false));
  }
  faz(c.certa);
  p.certa();
  EXPECT_TRUE(confere(p, true)) << "the grid judged right did not end the lesson";
  EXPECT_FALSE(f->loaded());
}

INSTANTIATE_TEST_SUITE_P(
    EachCheck, GridEnds,
    ::testing::Values(
        CasoGrade{
            "TypedWordsJudgedAtTheEnd", 2, {"C!ASA$23$2", "LA$14$1"}, {{23, "cz"}}, {{25, "sa"}, {14, "l"}}},
        CasoGrade{"TypedWordsJudgedAsTyped", 1, {"SOL$1$2"}, {{1, "sx"}}, {{2, "ol"}}},
        CasoGrade{"TypedWordsGivenAsOpaque", 3, {"LUA$5$1"}, {{5, "l"}}, {{15, "ua"}}},
        CasoGrade{"NothingJudged", 4, {"MAR$1$2"}, {}, {}},
        CasoGrade{"MarkedCells", 5, {"C!AS!A$12$2"}, {{12, "*"}}, {{12, "*"}, {13, "*"}, {15, "*"}}},
        CasoGrade{"MarkedCellsNotRepainted", 6, {"!4!7+12$1$2"}, {{1, "*"}}, {{2, "*"}}}),
    [](const ::testing::TestParamInfo<CasoGrade>& i) { return std::string(i.param.nome); });

// ---- Pairing -----------------------------------------------------------------------

// Three items, values 1 to 3: the form pads them to five places a row. The
// frames that pad them pair with nothing (a click on one beeps and records
// nothing); the three pairs made end the lesson.
TEST_F(LessonEnds, APairingOfThreeItemsEndsWithItsThreePairs) {
  lesson::Aula a = aulaDe(3, 1, 1, 1, QStringLiteral("FT"));
  for (int i = 1; i <= 3; ++i) {
    a.Pecas(i, 1).Figura = figuraDe(i);
    a.Pecas(i, 1).Texto = QStringLiteral("N%1").arg(i);
    a.Pecas(i, 1).Valor = static_cast<std::int16_t>(i);
  }
  Placar p = linhaDeNove();
  Compara* f = start<Compara>(a, QStringLiteral("COMPARAÇÃO"), p);
  ASSERT_NE(f, nullptr);
  // What each place shows, as the pupil sees it.
  const auto mostra = [&](int lugar) { return figuraMostrada(f->P[lugar]); };
  std::vector<int> vazios1, vazios2;
  for (int l = 1; l <= 10; ++l)
    if (mostra(l) < 0) (l <= 5 ? vazios1 : vazios2).push_back(l);
  ASSERT_EQ(vazios1.size(), 2u);
  ASSERT_EQ(vazios2.size(), 2u);
  // Two empty frames, one of each row, and an empty frame with an item.
  clickOn(f->P[vazios2[0]]);
  clickOn(f->P[vazios1[0]]);
  clickOn(f->P[vazios2[1]]);
  EXPECT_TRUE(core_.coreState().Respostas.isEmpty()) << "an empty frame was paired";
  EXPECT_FALSE(confere(p, false));
  for (int v = 1; v <= 3; ++v) {
    int l = 0, r = 0;
    for (int k = 1; k <= 10; ++k)
      if (mostra(k) == v) (k <= 5 ? l : r) = k;
    ASSERT_TRUE(l > 0 && r > 0) << v;
    clickOn(f->P[l]);
    clickOn(f->P[r]);
    p.certa();
    if (confere(p, v == 3)) break;
  }
  EXPECT_TRUE(terminou()) << "the last pair did not end the lesson";
}

// Mode 6 with two items: the two put in order end the lesson; an empty frame
// is never the next in order.
TEST_F(LessonEnds, AnOrderingOfTwoItemsEndsWithBothInOrder) {
  lesson::Aula a = aulaDe(2, 1, 1, 6, QStringLiteral("F"));
  for (int i = 1; i <= 2; ++i) {
    a.Pecas(i, 1).Figura = figuraDe(i);
    a.Pecas(i, 1).Valor = static_cast<std::int16_t>(i);
  }
  Placar p = linhaDeNove();
  Compara* f = start<Compara>(a, QStringLiteral("COMPARAÇÃO"), p);
  ASSERT_NE(f, nullptr);
  for (int l = 1; l <= 5; ++l) {
    if (figuraMostrada(f->P[l]) >= 0) continue;
    clickOn(f->P[l]);  // an empty frame: nothing
  }
  EXPECT_TRUE(core_.coreState().Respostas.isEmpty());
  for (int v = 1; v <= 2; ++v) {
    int l = 0;
    for (int k = 1; k <= 5; ++k)
      if (figuraMostrada(f->P[k]) == v) l = k;
    ASSERT_GT(l, 0) << v;
    clickOn(f->P[l]);
    p.certa();
    if (confere(p, v == 2)) break;
  }
  EXPECT_TRUE(terminou()) << "the two items in order did not end the lesson";
}

// ---- Counting ----------------------------------------------------------------------

// Mode 7: three balls, a box that asks for two. The pupil puts all three in,
// the check mark is wrong; one ball taken back out of the box (no answer),
// the check mark is right and ends the lesson.
TEST_F(LessonEnds, CountingsLastModeTakesAFigureTooManyBack) {
  lesson::Aula a = aulaDe(4, RegrasContagem::kTipos, 2, 7, QStringLiteral("FT"));
  a.Pecas(1, 1).Figura = figuraDe(0);
  a.Pecas(1, 2).Figura = figuraDe(9);
  a.Pecas(1, 3).Texto = QStringLiteral("1 Ponha duas bolas na caixa");
  a.Pecas(2, 1).Figura = figuraDe(1);
  a.Pecas(2, 1).Texto = QStringLiteral("3");
  a.Pecas(4, 1).Texto = QStringLiteral("2");
  Placar p = linhaDeNove();
  CONTAR* f = start<CONTAR>(a, QStringLiteral("CONTAR"), p);
  ASSERT_NE(f, nullptr);
  const QRectF caixa = f->regras.tela().p2, figuras = f->regras.tela().p1;
  QWidget* base = named(*f, QStringLiteral("I_Base"));
  const auto leva = [&](int k, QPointF para) {
    clickOn(f->C[k]);
    moveToTwips(base, para + QPointF(45, 45));
    moveToTwips(base, para);
    clickAtTwips(base, para);
  };
  for (int k = 0; k < 3; ++k) leva(k, caixa.topLeft() + QPointF(1500 + 2500 * k, caixa.height() / 2));
  EXPECT_TRUE(core_.coreState().Respostas.isEmpty());
  clickOn(f->Bt[1]);
  p.errada();
  EXPECT_FALSE(confere(p, false));
  // The third ball back to where the figures lie: it leaves the box.
  leva(2, figuras.center());
  EXPECT_FALSE(caixa.contains(QPointF(twipsLeft(f->C[2]), twipsTop(f->C[2]))))
      << "the ball taken back stays in the box";
  EXPECT_EQ(relatado(), QString()) << "taking a ball back was an answer";
  clickOn(f->Bt[1]);
  p.certa();
  EXPECT_TRUE(confere(p, true)) << "the right count did not end the lesson";
}

// ---- Memory ------------------------------------------------------------------------

// Variant 6 with eight items, one of them equal to the model (item 1): every
// start keeps the equal among its five places, and finding it ends the lesson.
TEST_F(LessonEnds, MemoryOfEqualsKeepsTheEqualAmongItsPlaces) {
  for (int vez = 0; vez < 40; ++vez) {
    lesson::Aula a = aulaDe(8, 1, 6, 1, QStringLiteral("FT"));
    for (int i = 1; i <= 8; ++i) {
      a.Pecas(i, 1).Figura = figuraDe(i);
      a.Pecas(i, 1).Texto = QStringLiteral("NOME%1").arg(i);
    }
    a.Pecas(1, 1).Texto = a.Pecas(6, 1).Texto = QStringLiteral("MODELO");
    Placar p = linhaDeNove();
    hub_.clear();
    Memo* f = start<Memo>(a, QStringLiteral("MEMÓRIA"), p);
    ASSERT_NE(f, nullptr) << "start " << vez << " was refused";
    int igual = 0;
    for (int j = 1; j <= 5; ++j)
      if (f->T[j]->text() == QLatin1String("MODELO")) igual = j;
    ASSERT_GT(igual, 0) << "start " << vez << ": the equal has no place";
    clickOn(f->P[igual]);
    p.certa();
    ASSERT_TRUE(confere(p, true)) << "start " << vez;
  }
  EXPECT_EQ(caixas_.shown().size(), 0u);
}

// ---- Path and steering speeds ------------------------------------------------------

struct Velocidade {
  const char* nome;
  const char* tipo;
  const char* texto;  // the piece's seconds per step
  int intervalo;      // the step timer's, in milliseconds; 0: the lesson is refused
};
void PrintTo(const Velocidade& v, std::ostream* os) { *os << v.nome; }

class StepSpeeds : public LessonEnds, public ::testing::WithParamInterface<Velocidade> {};

// The piece chosen steps at its speed (a decimal comma as the editors take
// it); a speed that never steps refuses the lesson, as a figure that cannot
// move can do nothing.
TEST_P(StepSpeeds, AreReadWithEitherDecimalMarkOrRefused) {
  const Velocidade& v = GetParam();
  const QString tipo = QString::fromUtf8(v.tipo);
  lesson::Aula a = aulaDe(2, 3, 1, 1, QStringLiteral("F"));
  a.Pecas(1, 1).Figura = figuraDe(0);
  a.Pecas(2, 1).Figura = figuraDe(1);
  a.Pecas(2, 1).Texto = QString::fromUtf8(v.texto);
  if (tipo == QLatin1String("PERCURSO")) {
    a.Pecas(2, 1).Contorno = QStringLiteral("10/50&90/50");
  } else {
    a.Pecas(1, 1).Contorno = QStringLiteral("60/70&90/70&90/30&60/30");
  }
  Placar p = linhaDeNove();
  FormaEspacial* f = start<FormaEspacial>(a, tipo, p);
  if (v.intervalo == 0) {
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(caixas_.shown().size(), 1u);
    return;
  }
  ASSERT_NE(f, nullptr);
  pressKey(*f, '1');
  auto* timer = f->findChild<QTimer*>(QStringLiteral("Timer1"));
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), v.intervalo);
  // The figure steps right at the timer's tick.
  const QRect antes = f->C[0]->geometry();
  pressKey(*f, 39);
  EXPECT_TRUE(QTest::qWaitFor([&] { return f->C[0]->geometry().x() > antes.x(); }, 5 * v.intervalo + 1000))
      << "the figure did not move";
}

INSTANTIATE_TEST_SUITE_P(PathAndSteering, StepSpeeds,
                         ::testing::Values(Velocidade{"PathDecimalComma", "PERCURSO", "0,5", 500},
                                           Velocidade{"PathDecimalPoint", "PERCURSO", "0.25", 250},
                                           Velocidade{"PathNoSpeed", "PERCURSO", "", 100},
                                           Velocidade{"PathZero", "PERCURSO", "0", 0},
                                           Velocidade{"PathZeroWithAComma", "PERCURSO", "0,0", 0},
                                           Velocidade{"PathNegative", "PERCURSO", "-1", 0},
                                           Velocidade{"SteeringDecimalComma", "V_GAME", "0,3", 300},
                                           Velocidade{"SteeringZero", "V_GAME", "0", 0}),
                         [](const ::testing::TestParamInfo<Velocidade>& i) {
                           return std::string(i.param.nome);
                         });

// A path whose first piece does not move and whose second has no speed: the
// second, chosen after the first, steps at the interval the lesson began with.
TEST_F(LessonEnds, APieceThatDoesNotMoveLeavesTheIntervalToTheNext) {
  lesson::Aula a = aulaDe(3, 3, 1, 1, QStringLiteral("F"));
  a.Pecas(1, 1).Figura = figuraDe(0);
  for (int k = 2; k <= 3; ++k) {
    a.Pecas(k, 1).Figura = figuraDe(k);
    a.Pecas(k, 1).Contorno = QStringLiteral("10/50&90/50");
  }
  a.Pecas(2, 1).Texto = QStringLiteral("0");
  Placar p = linhaDeNove();
  Percurso* f = start<Percurso>(a, QStringLiteral("PERCURSO"), p);
  ASSERT_NE(f, nullptr);
  pressKey(*f, '1');
  EXPECT_FALSE(f->Timer1->isActive());
  pressKey(*f, '2');
  EXPECT_TRUE(f->Timer1->isActive());
  EXPECT_EQ(f->Timer1->interval(), 100);
}

}  // namespace
}  // namespace tavelo::player::test
