// The steering game's form inside the core: choosing a figure, keys and the
// step timer, the drift and its bar, the end of the game, and the stick.
#include "common/util/joystick.h"
#include "common/util/random_source.h"
#include "player/activities/spatial/spatial_fixture.h"
#include "player/activities/steering/v_game.h"
#include "support/wait.h"

namespace tavelo::player::test {
namespace {

// The field and three choices: "bola" one second a step, "sol" without a
// speed, "lua" with a speed that is no number.
lesson::Aula licaoJogo(int modo = 1, const QString& contorno1 = QString(),
                       const QString& pontos1 = QString()) {
  return aulaDe(4, 1, 1, modo, QStringLiteral("F"), [&](lesson::PieceTable& p) {
    p(1, 1).Figura = QStringLiteral("campo");
    p(1, 1).Contorno = contorno1;
    p(1, 1).Texto = pontos1;
    p(2, 1).Figura = QStringLiteral("bola");
    p(2, 1).Texto = QStringLiteral("1");
    p(3, 1).Figura = QStringLiteral("sol");
    p(4, 1).Figura = QStringLiteral("lua");
    p(4, 1).Texto = QStringLiteral("abc");
  });
}

class SteeringForm : public SpatialFixture {
 protected:
  V_Game& jogo(const lesson::Aula& a = licaoJogo()) { return start<V_Game>(a, QStringLiteral("V_GAME")); }
};

TEST_F(SteeringForm, ChoosingAFigureArmsTheTimersFromItsSpeed) {
  V_Game& f = jogo();
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Jogo de direção"));
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(f.C[k]->isVisible()) << k;
  EXPECT_FALSE(f.C[4]->isVisible());
  EXPECT_FALSE(f.C[0]->isVisible());
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_EQ(corDe(f.P), cor("campo"));

  // No speed: the figure shows but neither drifts nor steps.
  EXPECT_EQ(key(f, '2'), 0);
  EXPECT_TRUE(f.C[0]->isVisible());
  EXPECT_EQ(corDe(f.C[0]), cor("sol"));
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_FALSE(f.Timer2->isActive());
  // Its picture's own size; centred in mode 1 with the size it had before
  // (the design size on the first choice).
  EXPECT_EQ(f.figura.Width, 60 * 15);
  EXPECT_EQ(f.figura.Height, 40 * 15);
  EXPECT_DOUBLE_EQ(f.figura.Left + 1695 / 2.0, f.campo.Left + f.campo.Width / 2);

  f.PB->setValue(40);
  press(f, QStringLiteral("C"), 1);
  EXPECT_TRUE(f.Timer1->isActive());
  EXPECT_EQ(f.Timer1->interval(), 1000);
  EXPECT_EQ(f.Timer2->interval(), 3000);
  EXPECT_EQ(f.PB->value(), 0);

  // A speed that is no number never ticks.
  press(f, QStringLiteral("C"), 3);
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_FALSE(f.Timer2->isActive());
  // Beyond the lesson's three choices the digits do nothing.
  EXPECT_EQ(key(f, '4'), 0);
  EXPECT_EQ(corDe(f.C[0]), cor("lua"));
}

TEST_F(SteeringForm, LongSpeedsAreHeldToTheLongestInterval) {
  lesson::Aula a = licaoJogo();
  a.Pecas(2, 1).Texto = QStringLiteral("30");
  V_Game& f = jogo(a);
  press(f, QStringLiteral("C"), 1);
  EXPECT_EQ(f.Timer1->interval(), 30000);
  EXPECT_EQ(f.Timer2->interval(), 65535);
}

TEST_F(SteeringForm, AKeyOnlySetsTheStepTheNextTickTakesOnce) {
  V_Game& f = jogo();
  press(f, QStringLiteral("C"), 1);
  const spatial::Caixa antes = f.figura;
  EXPECT_EQ(key(f, 37), 0);  // Left
  EXPECT_EQ(key(f, 38), 0);  // Up: the last key pressed wins
  EXPECT_EQ(f.conducao.Direcao, 8);
  EXPECT_EQ(f.figura, antes);
  f.Timer1_Timer();
  EXPECT_EQ(f.figura.Top, antes.Top - 100);
  EXPECT_EQ(f.figura.Left, antes.Left);
  EXPECT_EQ(f.conducao.Direcao, 0);
  f.Timer1_Timer();
  EXPECT_EQ(f.figura.Top, antes.Top - 100);
  EXPECT_EQ(key(f, 36), 0);  // Home
  EXPECT_EQ(f.conducao.Direcao, 7);
  EXPECT_EQ(key(f, 35), 0);  // End
  EXPECT_EQ(f.conducao.Direcao, 1);
}

// A steering key pressed while no figure is chosen steers nothing: the figure
// chosen later stays where it was put until the pupil steers it.
TEST_F(SteeringForm, AStepKeyBeforeAnyFigureDoesNotMoveTheFigureChosenLater) {
  V_Game& f = jogo();
  EXPECT_EQ(key(f, 34), 0);  // Page Down: down and right
  press(f, QStringLiteral("C"), 1);
  const spatial::Caixa antes = f.figura;
  f.Timer1_Timer();
  EXPECT_EQ(f.figura, antes);
  EXPECT_FALSE(f.Guiado);
}

TEST_F(SteeringForm, DriftTicksScoreOnceSteeredAndTheGameEndsPastAHundred) {
  V_Game& f = jogo();  // no contour: the whole field is region 1, ten points a tick
  FixedSeed semente(core_.services().random(), 3);
  press(f, QStringLiteral("C"), 1);
  f.PB->setValue(85);
  f.Timer2_Timer();  // the figure where the choice put it: not the pupil's doing
  EXPECT_EQ(f.PB->value(), 85);
  key(f, 39);  // the pupil steers
  f.Timer1_Timer();
  f.Timer2_Timer();
  EXPECT_EQ(f.PB->value(), 95);
  EXPECT_FALSE(f.Fim_Jogo);
  f.Timer2_Timer();  // 105: the bar stops at 100 and the game ends
  EXPECT_TRUE(f.Fim_Jogo);
  EXPECT_TRUE(answers().endsWith(QStringLiteral(",A;")));
  EXPECT_EQ(answers().count(QLatin1Char(';')), 1);
  // The game won is the lesson's task: the lesson ends.
  EXPECT_TRUE(state().Proxima_Pedida);
  EXPECT_FALSE(f.loaded());
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_FALSE(f.Timer2->isActive());
}

TEST_F(SteeringForm, LeavingTheFieldEmptiesTheBarAndPlacesTheFigureAgain) {
  V_Game& f = jogo();
  press(f, QStringLiteral("C"), 1);
  f.PB->setValue(70);
  f.figura.Left = f.campo.right() + 200;
  int direita = 2;
  f.Movimenta_Auto(direita);
  EXPECT_EQ(f.PB->value(), 0);
  EXPECT_DOUBLE_EQ(f.figura.Left + f.figura.Width / 2, f.campo.Left + f.campo.Width / 2);
  EXPECT_TRUE(answers().isEmpty());  // no wrong answer is recorded
}

TEST_F(SteeringForm, ModeTwoCostsPointsInsideTheAvoidedRegion) {
  // Region 1 covers the field but for a strip on the left, where the game is
  // won and no placing draw falls: the draws are never taken, and the figure
  // ends in the middle after the bounded draws instead of hanging.
  V_Game& f = jogo(licaoJogo(2, QStringLiteral("15/-5&105/-5&105/105&15/105")));
  press(f, QStringLiteral("C"), 1);
  EXPECT_DOUBLE_EQ(f.figura.Left + 1695 / 2.0, f.campo.Left + f.campo.Width / 2);
  f.PB->setValue(50);
  int nenhuma = 0;
  f.Movimenta_Auto(nenhuma);
  EXPECT_EQ(f.PB->value(), 30);  // region 0's default -20
}

TEST_F(SteeringForm, TheStickSteersWhileItIsThere) {
  RecordingJoystick stick;
  V_Game& f = jogo();
  press(f, QStringLiteral("C"), 1);
  stick.attach(10000, 10000);
  ASSERT_TRUE(tavelo::test::waitFor([&] { return f.conducao.Direcao == 7; }, 3000));
  EXPECT_TRUE(f.conducao.Joystick_Ativo);
  f.conducao.Direcao = 0;
  stick.move(JoystickCentre, JoystickCentre);
  const int lidas = stick.reads;
  ASSERT_TRUE(tavelo::test::waitFor([&] { return stick.reads >= lidas + 2; }, 3000));
  EXPECT_EQ(f.conducao.Direcao, 0);  // centred: no step
  stick.detach();
  ASSERT_TRUE(tavelo::test::waitFor([&] { return !f.conducao.Joystick_Ativo; }, 3000));
  f.conducao.eixosDoJoystick(0, 0);  // a stray reading after the stick left steers nothing
  EXPECT_EQ(f.conducao.Direcao, 0);
  // Unloading the form switches its stick off.
  key(f, 121);  // F10 ends the lesson
  EXPECT_FALSE(f.loaded());
  EXPECT_FALSE(f.JoyStick1->isEnabled());
}

}  // namespace
}  // namespace tavelo::player::test
