// The steering game steered by SDL's virtual joystick through the SDL2 back
// end: a stick pushed up and left steers direction 7, a centred one nothing,
// and a stick pulled out stops steering.
#include <SDL.h>

#include <QElapsedTimer>

#include "common/joystick/joystick_sdl.h"
#include "player/activities/spatial/spatial_fixture.h"
#include "player/activities/steering/v_game.h"
#include "support/require.h"
#include "support/wait.h"

namespace tavelo::player::test {
namespace {

class SteeringJoystick : public SpatialFixture {
 protected:
  void SetUp() override {
    SpatialFixture::SetUp();
    ASSERT_TRUE(sdl_.started());
    SDL_JoystickUpdate();
    // The virtual stick must be device 0: a real one plugged in here would be.
    if (!tavelo::test::requireOrSkip(SDL_NumJoysticks() == 0, "a joystick is plugged in here")) return;
    anterior_ = setJoystickBackend(&sdl_);
    ativo_ = true;
  }
  void TearDown() override {
    if (stick_) {
      SDL_JoystickClose(stick_);
      SDL_JoystickDetachVirtual(indice_);
    }
    if (ativo_) setJoystickBackend(anterior_);
  }
  bool liga() {
    indice_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 0, 0);
    if (indice_ >= 0) stick_ = SDL_JoystickOpen(indice_);
    return stick_ != nullptr;
  }
  // Axes in the control's range (0..65535), as the back end reports them.
  void move(int x, int y) {
    SDL_JoystickSetVirtualAxis(stick_, 0, static_cast<Sint16>(x - 32768));
    SDL_JoystickSetVirtualAxis(stick_, 1, static_cast<Sint16>(y - 32768));
  }
  void desliga() {
    SDL_JoystickClose(stick_);
    SDL_JoystickDetachVirtual(indice_);
    stick_ = nullptr;
  }

  JoystickSdl sdl_;
  JoystickBackend* anterior_ = nullptr;
  bool ativo_ = false;
  int indice_ = -1;
  SDL_Joystick* stick_ = nullptr;
};

TEST_F(SteeringJoystick, UpAndLeftSteersSevenCentredNothingAndAPulledStickStops) {
  if (!ativo_) return;
  lesson::Aula a = aulaDe(2, 1, 1, 1, QStringLiteral("F"), [](lesson::PieceTable& p) {
    p(1, 1).Figura = QStringLiteral("campo");
    p(2, 1).Figura = QStringLiteral("bola");
    p(2, 1).Texto = QStringLiteral("0.2");
  });
  V_Game& f = start<V_Game>(a, QStringLiteral("V_GAME"));
  ASSERT_TRUE(f.loaded());
  ASSERT_TRUE(liga()) << SDL_GetError();
  press(f, QStringLiteral("C"), 1);
  f.Timer1->stop();  // the test takes the steps itself
  f.Timer2->stop();
  move(10000, 10000);
  ASSERT_TRUE(tavelo::test::waitFor([&] { return f.conducao.Direcao == 7; }, 5000));
  const spatial::Caixa antes = f.figura;
  f.Timer1_Timer();
  EXPECT_EQ(f.figura.Left, antes.Left - 100);
  EXPECT_EQ(f.figura.Top, antes.Top - 100);

  move(32768, 32768);
  f.conducao.Direcao = 0;
  QElapsedTimer t;
  t.start();
  tavelo::test::waitFor([&] { return t.elapsed() > 400; }, 1000);
  EXPECT_EQ(f.conducao.Direcao, 0);

  desliga();
  ASSERT_TRUE(tavelo::test::waitFor([&] { return !f.conducao.Joystick_Ativo; }, 5000));
  f.Timer1_Timer();
  EXPECT_EQ(f.figura.Left, antes.Left - 100);
}

}  // namespace
}  // namespace tavelo::player::test
