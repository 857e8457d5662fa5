// The SDL2 back end on SDL's virtual joystick, attached in this process: the
// subsystem starts alone and leaves SIGTERM to the program, the axes come in
// the control's range, and a stick plugged in or pulled out mid-lesson is seen
// by the forms' JoySticks.
#include "common/joystick/joystick_sdl.h"

#include <SDL.h>
#include <csignal>

#include <QList>
#include <QPoint>

#include <gtest/gtest.h>

#include "support/require.h"
#include "support/wait.h"

namespace tavelo {
namespace {

// A virtual stick of two axes, held open by the test to move it.
class Virtual {
 public:
  Virtual() {
    indice_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 0, 0);
    if (indice_ >= 0) stick_ = SDL_JoystickOpen(indice_);
  }
  ~Virtual() { detach(); }
  bool ok() const { return stick_ != nullptr; }
  void move(Sint16 x, Sint16 y) {
    SDL_JoystickSetVirtualAxis(stick_, 0, x);
    SDL_JoystickSetVirtualAxis(stick_, 1, y);
  }
  void detach() {
    if (!stick_) return;
    SDL_JoystickClose(stick_);
    SDL_JoystickDetachVirtual(indice_);
    stick_ = nullptr;
  }

 private:
  int indice_ = -1;
  SDL_Joystick* stick_ = nullptr;
};

class JoystickSdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl_.started());
    SDL_JoystickUpdate();
    // The virtual stick must be device 0: a real one plugged in here would be.
    if (!test::requireOrSkip(SDL_NumJoysticks() == 0, "a joystick is plugged in here")) return;
    previous_ = setJoystickBackend(&sdl_);
  }
  void TearDown() override { setJoystickBackend(previous_); }

  JoystickSdl sdl_;
  JoystickBackend* previous_ = nullptr;
};

TEST_F(JoystickSdlTest, JoystickAloneAndSigtermLeftToTheProgram) {
  EXPECT_TRUE(SDL_WasInit(SDL_INIT_JOYSTICK));
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC));
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_NO_SIGNAL_HANDLERS), "1");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS), "1");
  struct sigaction atual {};
  ASSERT_EQ(sigaction(SIGTERM, nullptr, &atual), 0);
  EXPECT_EQ(atual.sa_handler, SIG_DFL);
  EXPECT_FALSE(sdl_.read().present);
}

TEST_F(JoystickSdlTest, AxesComeInTheControlsRange) {
  Virtual v;
  ASSERT_TRUE(v.ok()) << SDL_GetError();
  const struct {
    Sint16 x, y;
    int esperadoX, esperadoY;
  } casos[] = {
      {-32768, 32767, 0, 65535},
      {32767, -32768, 65535, 0},
      {0, 0, 32768, 32768},
      {-12768, 100, 20000, 32868},
  };
  for (const auto& c : casos) {
    v.move(c.x, c.y);
    const JoystickState s = sdl_.read();
    ASSERT_TRUE(s.present);
    EXPECT_EQ(s.x, c.esperadoX) << c.x;
    EXPECT_EQ(s.y, c.esperadoY) << c.y;
  }
  v.detach();
  EXPECT_FALSE(sdl_.read().present);
}

TEST_F(JoystickSdlTest, AFormsStickHearsThePlugAndThePull) {
  QList<int> estados;
  QList<QPoint> eixos;
  JoyStick stick;
  QObject::connect(&stick, &JoyStick::Evento9, [&](int c) { estados << c; });
  QObject::connect(&stick, &JoyStick::Evento10, [&](int x, int y) { eixos << QPoint(x, y); });
  ASSERT_TRUE(test::waitFor([&] { return !estados.isEmpty(); }, 2000));
  EXPECT_EQ(estados, QList<int>{1});

  {
    Virtual v;
    ASSERT_TRUE(v.ok()) << SDL_GetError();
    v.move(-32768, -32768);
    ASSERT_TRUE(test::waitFor([&] { return eixos.size() >= 2; }, 3000));
    EXPECT_EQ(estados, (QList<int>{1, 0}));
    EXPECT_EQ(eixos.last(), QPoint(0, 0));
  }
  ASSERT_TRUE(test::waitFor([&] { return estados.size() == 3; }, 2000));
  EXPECT_EQ(estados.last(), 1);
}

}  // namespace
}  // namespace tavelo
