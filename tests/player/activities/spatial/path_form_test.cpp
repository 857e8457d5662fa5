// The path's form inside the core: choosing a piece, walking its path with the
// keys and the mouse, the completed path's result, the full pupil's path, and
// the questions of variants 2 and 3.
#include "common/util/msgbox.h"
#include "player/activities/path/percurso.h"
#include "player/activities/spatial/spatial_fixture.h"

namespace tavelo::player::test {
namespace {

// The road from (10, 50) to (30, 50) for "carro01"; "bola" has no path.
lesson::Aula licaoPercurso(int variante = 1, const QString& letras = QStringLiteral("F"),
                           const std::function<void(lesson::PieceTable&)>& mais = {}) {
  return aulaDe(3, 5, variante, 1, letras, [&](lesson::PieceTable& p) {
    p(1, 1).Figura = QStringLiteral("campo");
    p(1, 2).Figura = QStringLiteral("fim");
    p(1, 3).Figura = QStringLiteral("escala");
    p(1, 4).Som = QStringLiteral("pergunta");
    p(1, 4).Texto = QStringLiteral("2");
    p(1, 4).Contorno = QStringLiteral("0/0&50/0&50/100&0/100");
    p(2, 1).Figura = QStringLiteral("carro01");
    p(2, 1).Contorno = QStringLiteral("10/50&30/50");
    p(3, 1).Figura = QStringLiteral("bola");
    if (mais) mais(p);
  });
}

class PathForm : public SpatialFixture {
 protected:
  Percurso& percurso(const lesson::Aula& a = licaoPercurso()) {
    return start<Percurso>(a, QStringLiteral("PERCURSO"));
  }
  // One key step, taken at the next tick of the step timer.
  void passo(Percurso& f, int tecla) {
    key(f, tecla);
    f.Timer1_Timer();
  }
  // A press or move over the play area at a point given in its units.
  static QPointF twipsDe(Percurso& f, double x, double y) {
    return {x * twips(f.IFundo->width()) / 100, y * twips(f.IFundo->height()) / 100};
  }
};

TEST_F(PathForm, ChoosingAPieceStartsItOnItsThickenedPath) {
  Percurso& f = percurso();
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Percurso"));
  EXPECT_EQ(f.Ok->text(), QStringLiteral("Percurso do Aluno"));
  EXPECT_FALSE(f.Timer1->isActive());
  press(f, QStringLiteral("C"), 1);
  EXPECT_TRUE(f.C[0]->isVisible());
  EXPECT_EQ(corDe(f.C[0]), cor("carro01"));
  ASSERT_EQ(f.Percurso_Ref->Num(), 3);  // 10, 20 and 30: halved until 10 apart
  EXPECT_FLOAT_EQ(f.Percurso_Ref->X(2), 20);
  // Centred on the path's start, its size from its picture's twips.
  EXPECT_NEAR(f.estado.figura.Width, 60 * 15 * 100 / 11475.0, 1e-9);
  EXPECT_NEAR(RegrasPercurso::centro(f.estado.figura).x(), 10, 1e-9);
  EXPECT_NEAR(RegrasPercurso::centro(f.estado.figura).y(), 50, 1e-9);
  EXPECT_TRUE(f.Timer1->isActive());
  EXPECT_EQ(f.Timer1->interval(), 100);  // no speed: the timer's first interval
  EXPECT_EQ(f.estado.passoPC, 33);
  // Mode 1 draws the reference path in blue.
  EXPECT_EQ(f.Pic->pontosDesenhados().size(), 3);
  EXPECT_EQ(f.Pic->corDesenhada(), QColor(0, 0, 128));
}

TEST_F(PathForm, TheCompletedPathGoesWithTheRightAnswerThatEndsTheLesson) {
  hub_.emplace(caption::ScriptManager);
  Percurso& f = percurso();
  state().Cfg.Max_Reco = 1;
  press(f, QStringLiteral("C"), 1);
  for (int i = 0; i < 3; ++i) passo(f, 39);
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(f.estado.pontos, 10);  // two new points reached
  passo(f, 39);                    // the end lies in the figure
  // The answer moved the lesson on with the path's points and the pupil's path.
  ASSERT_EQ(hub_->count(MSG_PROXIMA), 1);
  EXPECT_TRUE(hub_->texts(MSG_PROXIMA)
                  .front()
                  .contains(QStringLiteral(";Pontos=100Percurso=15/50&20/50&25/50&30/50;")))
      << hub_->texts(MSG_PROXIMA).front().toStdString();
  EXPECT_FALSE(f.loaded());
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_FALSE(f.JoyStick1->isEnabled());
}

TEST_F(PathForm, AStepOffThePathBeepsCostsAndGoesBack) {
  Percurso& f = percurso();
  press(f, QStringLiteral("C"), 1);
  passo(f, 39);
  EXPECT_EQ(f.estado.pontos, 5);
  passo(f, 40);  // down 5 units: still on the path
  EXPECT_EQ(f.estado.pontos, 5);
  passo(f, 40);  // more than 10 units from every point: back, 30 points off
  EXPECT_EQ(f.estado.pontos, 0);
  // Back where it was (its Left and Top rounded to whole units).
  EXPECT_NEAR(RegrasPercurso::centro(f.estado.figura).y(), 45, 0.6);
  EXPECT_EQ(f.Percurso_Aluno->Num(), 3);  // refused steps are recorded too
}

TEST_F(PathForm, AFullPupilsPathHoldsTheTimerWhileItsBoxShows) {
  Percurso& f = percurso();
  press(f, QStringLiteral("C"), 1);
  while (f.Percurso_Aluno->Num() < 500) f.Percurso_Aluno->Inclui_Ponto(10, 50);
  bool andavaNaCaixa = true;
  int caixas = 0;
  const MessageBoxHandler anterior = setMessageBoxHandler([&](const QString& texto, int, const QString&) {
    ++caixas;
    andavaNaCaixa = f.Timer1->isActive();
    EXPECT_EQ(texto, QStringLiteral("Não há espaço"));
    return int(vbOK);
  });
  passo(f, 39);
  setMessageBoxHandler(anterior);
  EXPECT_EQ(caixas, 1);
  EXPECT_FALSE(andavaNaCaixa);
  EXPECT_TRUE(f.Timer1->isActive());  // and going again afterwards
  EXPECT_EQ(f.estado.pontos, 5);      // the step itself still counts
}

// A road the reference path has no room for (150 points; or one whose halving
// fills it, so that its first segments stay too long to walk) would lose its
// end or its first stretches: the start refuses it, saying so, and the list's
// "Não há espaço" never shows.
TEST_F(PathForm, ARoadLongerThanTheListsRoomIsRefusedAtTheStart) {
  QStringList pontos;
  for (int i = 0; i < 150; ++i) pontos << QStringLiteral("%1/50").arg(10 + i * 0.5);
  Percurso& f = percurso(licaoPercurso(1, QStringLiteral("F"),
                                       [&](lesson::PieceTable& p) { p(2, 1).Contorno = pontos.join('&'); }));
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(
      boxesWith(QStringLiteral("A atividade \"PERCURSO\" não pôde ser iniciada com esta aula.\nO caminho "
                               "da Peça 1 é longo demais: com um ponto a cada 10 unidades, passa dos 100 "
                               "pontos que o percurso guarda, e o aluno nunca chegaria ao seu fim.")),
      1)
      << boxes_.prompts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(boxesWith(QStringLiteral("Não há espaço")), 0);
}

TEST_F(PathForm, TheMouseDragsTheFigureAlongThePath) {
  Percurso& f = percurso();
  press(f, QStringLiteral("C"), 1);
  const spatial::Caixa& c = f.estado.figura;
  // Press on the figure, move the pointer 10 units right, let the tick follow.
  const QPointF em = twipsDe(f, 10, 50);
  clickAtTwips(named(f, QStringLiteral("IFundo")), em);
  ASSERT_TRUE(f.Arrastando);
  const QPointF depois = twipsDe(f, 20, 50);
  moveToTwips(named(f, QStringLiteral("IFundo")), depois);
  f.Timer1_Timer();
  EXPECT_EQ(c.Left, f.Mouse_X);
  EXPECT_EQ(c.Top, f.Mouse_Y);
  EXPECT_EQ(f.Percurso_Aluno->Num(), 1);
  EXPECT_EQ(f.estado.ultimoIndice, 2);
  // A second press on the figure lets it go; a press beside it does nothing.
  const QPointF fora = twipsDe(f, 80, 20);
  clickAtTwips(named(f, QStringLiteral("IFundo")), fora);
  EXPECT_TRUE(f.Arrastando);
  const QPointF sobre = twipsDe(f, RegrasPercurso::centro(c).x(), 100 - RegrasPercurso::centro(c).y());
  clickAtTwips(named(f, QStringLiteral("IFundo")), sobre);
  EXPECT_FALSE(f.Arrastando);
}

// A steering key pressed while no piece is chosen steers nothing: the piece
// chosen later stands at the road's start until the pupil moves it, and a
// press there takes it.
TEST_F(PathForm, AStepKeyBeforeAnyPieceDoesNotMoveThePieceChosenLater) {
  Percurso& f = percurso();
  key(f, 34);  // Page Down: down and right
  press(f, QStringLiteral("C"), 1);
  const spatial::Caixa antes = f.estado.figura;
  f.Timer1_Timer();
  EXPECT_EQ(f.estado.figura, antes);
  EXPECT_EQ(f.Percurso_Aluno->Num(), 0);
  clickAtTwips(named(f, QStringLiteral("IFundo")), twipsDe(f, 10, 50));
  EXPECT_TRUE(f.Arrastando) << "the press at the road's start did not take the piece";
}

// Another piece chosen while the figure is dragged: the drag goes with that
// figure. The new one stands at its road's start until the pupil moves it (no
// step she never walked is recorded), her first press on it takes it up, and
// its road walked with the mouse ends the lesson.
TEST_F(PathForm, ChoosingAnotherPieceMidDragEndsTheDrag) {
  hub_.emplace(caption::ScriptManager);
  Percurso& f = percurso(licaoPercurso(1, QStringLiteral("F"), [](lesson::PieceTable& p) {
    p(3, 1).Contorno = QStringLiteral("60/20&80/20");
  }));
  QWidget* fundo = named(f, QStringLiteral("IFundo"));
  press(f, QStringLiteral("C"), 1);
  clickAtTwips(fundo, twipsDe(f, 10, 50));
  ASSERT_TRUE(f.Arrastando);
  moveToTwips(fundo, twipsDe(f, 20, 50));
  f.Timer1_Timer();
  moveToTwips(fundo, twipsDe(f, 40, 30));
  press(f, QStringLiteral("C"), 2);
  EXPECT_FALSE(f.Arrastando);
  const int passos = f.Percurso_Aluno->Num();
  const spatial::Caixa inicio = f.estado.figura;
  f.Timer1_Timer();
  EXPECT_EQ(f.Percurso_Aluno->Num(), passos);
  EXPECT_EQ(f.estado.figura, inicio);
  EXPECT_NEAR(RegrasPercurso::centro(f.estado.figura).x(), 60, 1e-9);
  clickAtTwips(fundo, twipsDe(f, 60, 80));
  ASSERT_TRUE(f.Arrastando) << "the first press on the new figure did not take it up";
  for (int x = 61; x <= 80 && f.loaded(); ++x) {
    moveToTwips(fundo, twipsDe(f, x, 80));
    f.Timer1_Timer();
  }
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(hub_->count(MSG_PROXIMA), 1);
  EXPECT_EQ(answers().right(2), QStringLiteral("A;"));
}

// A press on the figure with no move before the tick, at the start and after
// an earlier drag ended elsewhere, leaves the figure where it is and adds no
// point to the pupil's path.
TEST_F(PathForm, APressOnTheFigureWithoutAMoveLeavesItInPlace) {
  Percurso& f = percurso();
  press(f, QStringLiteral("C"), 1);
  const spatial::Caixa& c = f.estado.figura;
  const auto pressionaEEspera = [&] {
    const QPointF sobre = twipsDe(f, RegrasPercurso::centro(c).x(), 100 - RegrasPercurso::centro(c).y());
    clickAtTwips(named(f, QStringLiteral("IFundo")), sobre);
    ASSERT_TRUE(f.Arrastando);
    const double esquerda = c.Left, topo = c.Top;
    const int pontos = f.Percurso_Aluno->Num();
    f.Timer1_Timer();
    // The drag works in whole units: the figure may snap to them.
    EXPECT_NEAR(c.Left, esquerda, 0.5);
    EXPECT_NEAR(c.Top, topo, 0.5);
    EXPECT_EQ(f.Percurso_Aluno->Num(), pontos);
  };
  pressionaEEspera();
  // Dragged 10 units along the path and let go there; keys take it on.
  const QPointF depois = twipsDe(f, 20, 50);
  moveToTwips(named(f, QStringLiteral("IFundo")), depois);
  f.Timer1_Timer();
  const QPointF solta = twipsDe(f, RegrasPercurso::centro(c).x(), 100 - RegrasPercurso::centro(c).y());
  clickAtTwips(named(f, QStringLiteral("IFundo")), solta);
  ASSERT_FALSE(f.Arrastando);
  passo(f, 39);
  pressionaEEspera();
}

TEST_F(PathForm, AMaximumOverAHundredFillsTheBarAndStaysInTheResult) {
  Percurso& f = percurso(licaoPercurso(2, QStringLiteral("F"),
                                       [](lesson::PieceTable& p) { p(2, 2).Texto = QStringLiteral("150"); }));
  press(f, QStringLiteral("C"), 1);
  for (int i = 0; i < 4; ++i) passo(f, 39);
  EXPECT_TRUE(f.completo);
  EXPECT_EQ(f.PC->value(), 100);
  EXPECT_EQ(f.estado.progresso, 150);
  EXPECT_TRUE(state().Resultado_Extra.startsWith(QStringLiteral("Pontos=150Percurso=")));
  EXPECT_FALSE(f.C[0]->isVisible());
}

TEST_F(PathForm, TurningPicturesFollowTheSteps) {
  Percurso& f = percurso(licaoPercurso(1, QStringLiteral("F"),
                                       [](lesson::PieceTable& p) { p(1, 3).Texto = QStringLiteral("SIM"); }));
  press(f, QStringLiteral("C"), 1);
  EXPECT_EQ(f.Gira, QStringLiteral("S"));
  passo(f, 39);
  EXPECT_EQ(corDe(f.C[0]), cor("carro6R"));
  passo(f, 38);  // "carro8R" does not exist: no picture
  EXPECT_TRUE(f.C[0]->pixmap().isNull());
}

TEST_F(PathForm, VariantTwoAsksAndAPieceAnswersEachQuestionOnce) {
  Percurso& f = percurso(licaoPercurso(2, QStringLiteral("FS")));
  EXPECT_EQ(f.Ok->text(), QStringLiteral("Pergunta 1"));
  press(f, QStringLiteral("C"), 1);
  press(f, QStringLiteral("Ok"));  // not complete yet: nothing is asked
  EXPECT_FALSE(f.Perguntou[1]);
  for (int i = 0; i < 4; ++i) passo(f, 39);
  ASSERT_TRUE(f.completo);
  EXPECT_TRUE(answers().isEmpty());  // variant 2 asks first
  press(f, QStringLiteral("Ok"));
  EXPECT_TRUE(f.Perguntou[1]);
  press(f, QStringLiteral("C"), 1);
  EXPECT_EQ(answers().right(3), QStringLiteral(",E;"));
  // Without a second question nothing is left to do: the lesson ends, its
  // answer reported once.
  EXPECT_TRUE(state().Proxima_Pedida);
  EXPECT_FALSE(f.loaded());
  press(f, QStringLiteral("C"), 2);
  EXPECT_EQ(answers().count(QLatin1Char(';')), 1);
}

TEST_F(PathForm, VariantTwoRewardsEachRightAnswerOnce) {
  Percurso& f = percurso(licaoPercurso(2, QStringLiteral("FS"), [](lesson::PieceTable& p) {
    p(1, 5).Som = QStringLiteral("outra");
    p(1, 5).Texto = QStringLiteral("1");
  }));
  press(f, QStringLiteral("C"), 1);
  for (int i = 0; i < 4; ++i) passo(f, 39);
  ASSERT_TRUE(f.completo);
  press(f, QStringLiteral("Ok"));
  for (int k : {2, 2, 2}) press(f, QStringLiteral("C"), k);
  EXPECT_EQ(answers().count(QStringLiteral(",A;")), 1);
  EXPECT_EQ(state().Recompensas1, 1);
  EXPECT_EQ(f.Ok->text(), QStringLiteral("Pergunta 2"));
  press(f, QStringLiteral("Ok"));
  ASSERT_TRUE(f.Perguntou[2]);
  for (int k : {1, 1, 2}) press(f, QStringLiteral("C"), k);
  EXPECT_EQ(answers().count(QStringLiteral(",A;")), 2);
  EXPECT_EQ(answers().count(QLatin1Char(';')), 2);
  // The second question answered is the last thing to do: the lesson ends.
  EXPECT_TRUE(state().Proxima_Pedida);
  EXPECT_FALSE(f.loaded());
}

TEST_F(PathForm, VariantThreeIsAnsweredOnTheBackgroundOncePerQuestion) {
  Percurso& f = percurso(licaoPercurso(3, QStringLiteral("FS"), [](lesson::PieceTable& p) {
    p(1, 5).Som = QStringLiteral("outra");
    p(1, 5).Contorno = QStringLiteral("50/0&100/0&100/100&50/100");
  }));
  press(f, QStringLiteral("C"), 1);
  for (int i = 0; i < 4; ++i) passo(f, 39);
  ASSERT_TRUE(f.completo);
  const QPointF direita = twipsDe(f, 80, 50);  // lesson x 80: the right half
  const QPointF esquerda = twipsDe(f, 20, 50);
  clickAtTwips(named(f, QStringLiteral("IFundo")), direita);
  EXPECT_TRUE(answers().isEmpty());  // no question asked yet: a plain press
  press(f, QStringLiteral("Ok"));
  clickAtTwips(named(f, QStringLiteral("IFundo")), esquerda);
  EXPECT_EQ(answers().right(3), QStringLiteral(",A;"));
  clickAtTwips(named(f, QStringLiteral("IFundo")), esquerda);
  clickAtTwips(named(f, QStringLiteral("IFundo")), direita);
  press(f, QStringLiteral("C"), 2);  // pieces do nothing in variant 3 once asked
  EXPECT_EQ(answers().count(QLatin1Char(';')), 1);
  press(f, QStringLiteral("Ok"));  // question 2: its area is the right half
  ASSERT_TRUE(f.Perguntou[2]);
  clickAtTwips(named(f, QStringLiteral("IFundo")), esquerda);
  EXPECT_EQ(answers().right(3), QStringLiteral(",E;"));
  // Both questions answered: nothing is left, the lesson ends.
  EXPECT_FALSE(f.loaded());
  clickAtTwips(named(f, QStringLiteral("IFundo")), direita);
  EXPECT_EQ(answers().count(QLatin1Char(';')), 2);
}

}  // namespace
}  // namespace tavelo::player::test
