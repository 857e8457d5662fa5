// Animation scripts: how a script text reads, and what a play does when, on a
// clock the test moves by hand.
#include <gtest/gtest.h>

#include "books/core/animation_player.h"

namespace tavelo::books {
namespace {

// A clock that moves only when told.
class FakeClock : public PlayClock {
 public:
  // Keeps one pending call only: a second schedule replaces the first, due at the current time
  // plus ms. Each requested wait is also appended to esperas, so a test can check the delays the
  // player asked for, such as {0, 45000}.
  void schedule(qint64 ms, std::function<void()> fim) override {
    vence_ = agora_ + ms;
    fim_ = std::move(fim);
    esperas.append(ms);
  }
  // Drops the pending call without moving the clock, so pendente() turns false and no later
  // advance runs it.
  void cancel() override { fim_ = nullptr; }
  // Runs every call due up to t.
  void avancaAte(qint64 t) {
    // A call may schedule the next one, so the loop keeps going while something is due at or
    // before t. The time jumps to each due moment first, so the stage logs that moment. The call
    // is moved out and cleared before it runs, so a schedule made inside it is not wiped.
    while (fim_ && vence_ <= t) {
      agora_ = vence_;
      auto f = std::move(fim_);
      fim_ = nullptr;
      f();
    }
    // After the due calls have run, the clock rests at t even when nothing was due, so the next
    // schedule counts from t.
    agora_ = t;
  }
  qint64 agora() const { return agora_; }
  bool pendente() const { return static_cast<bool>(fim_); }
  QList<qint64> esperas;

 private:
  qint64 agora_ = 0;
  qint64 vence_ = 0;
  std::function<void()> fim_;
};

// Writes down what the play does to the two images, with the clock's time.
class RecordingStage : public AnimationStage {
 public:
  // Holds references only: the log and the clock must outlive the stage that the player owns.
  RecordingStage(QStringList& log, const FakeClock& r) : log_(log), r_(r) {}
  void showInPage(const QString& f) override { anota("pagina " + f); }
  void clearPage() override { anota("limpa"); }
  void hideMoving() override { anota("esconde"); }
  void placeMoving(const QString& f, double x, double y) override {
    anota(QStringLiteral("move %1 %2/%3").arg(f).arg(x).arg(y));
  }

 private:
  // Each entry is "<ms> <action>", for example "1000 pagina B", so the expected lists read as a
  // timeline.
  void anota(const QString& s) { log_.append(QStringLiteral("%1 %2").arg(r_.agora()).arg(s)); }
  QStringList& log_;
  const FakeClock& r_;
};

// relogio is declared before animation so it is built first; the player is constructed with it.
// termina counts onFinished calls.
struct Sessao {
  FakeClock relogio;
  AnimationPlayer animation{relogio};
  QStringList log;
  int termina = 0;
  Sessao() {
    animation.onFinished = [this] { ++termina; };
  }
  // Each play gets a fresh recording stage on the same log and clock. Some tests check the number
  // that play returns.
  int toca(const QString& roteiro) {
    return animation.play(std::make_unique<RecordingStage>(log, relogio), roteiro);
  }
};

// A script is an optional (initial) figure, then steps joined by '-', each written name&x/y, then
// an optional (time/final/repeats) group. Without that group the step time is 0.25 s and repeats
// is 0, and a step with no position counts as a whole-cell step.
TEST(Roteiro, ReadsItsParts) {
  const AnimationScript r = readScript("(A)B&10/50-C&50/50-D&90/50(0.5/E/2)");
  EXPECT_EQ(r.initial, "A");
  ASSERT_EQ(r.steps.size(), 3);
  EXPECT_EQ(r.steps[0], (ScriptStep{"B", "10/50", 10, 50}));
  EXPECT_EQ(r.steps[2], (ScriptStep{"D", "90/50", 90, 50}));
  EXPECT_FLOAT_EQ(r.stepTime, 0.5f);
  EXPECT_TRUE(r.timeGiven);
  EXPECT_EQ(r.final, "E");
  EXPECT_EQ(r.repeats, 2);

  const AnimationScript d = readScript("A-B");
  EXPECT_EQ(d.initial, "");
  EXPECT_EQ(d.steps.size(), 2);
  EXPECT_TRUE(d.steps[1].wholeCell());
  EXPECT_FLOAT_EQ(d.stepTime, 0.25f);
  EXPECT_FALSE(d.timeGiven);
  EXPECT_EQ(d.repeats, 0);
}

struct CasoLeitura {
  const char* text;
  const char* initial;
  int steps;
  float stepTime;
  const char* final;
  int repeats;
};

class Leituras : public ::testing::TestWithParam<CasoLeitura> {};

TEST_P(Leituras, OfOddScripts) {
  const CasoLeitura& c = GetParam();
  const AnimationScript r = readScript(QString::fromUtf8(c.text));
  EXPECT_EQ(r.initial, QString::fromUtf8(c.initial));
  EXPECT_EQ(r.steps.size(), c.steps);
  EXPECT_FLOAT_EQ(r.stepTime, c.stepTime);
  EXPECT_EQ(r.final, QString::fromUtf8(c.final));
  EXPECT_EQ(r.repeats, c.repeats);
}

// Odd inputs read as far as they go. An unclosed group still counts, and text after the first
// group is ignored ("lixo(9/Z/9)"). ",5" reads as 0.5, repeats stop at 32767, 2.5 is cut to 2,
// "--" gives three empty steps, and 1e99 stops at the largest float.
INSTANTIATE_TEST_SUITE_P(Book, Leituras,
                         ::testing::Values(CasoLeitura{"(A)", "A", 1, 0.25f, "", 0},
                                           CasoLeitura{"A(1/B/2)lixo(9/Z/9)", "", 1, 1.0f, "B", 2},
                                           CasoLeitura{"A-B(2/C", "", 2, 2.0f, "C", 0},
                                           CasoLeitura{"A(,5//-3)", "", 1, 0.5f, "", -3},
                                           CasoLeitura{"A(1/B/99999)", "", 1, 1.0f, "B", 32767},
                                           CasoLeitura{"A(1/B/2.5)", "", 1, 1.0f, "B", 2},
                                           CasoLeitura{"(A", "A", 1, 0.25f, "", 0},
                                           CasoLeitura{"--", "", 3, 0.25f, "", 0},
                                           CasoLeitura{"A(1e99)", "", 1, 3.40282347e38f, "", 0}));

// printedScriptFigure takes the initial figure, or else the first field of the trailing group ("1"
// in "A-B(1)"). A script with neither gives an empty string.
TEST(Roteiro, InitialFigureOfAnEmptyCell) {
  EXPECT_EQ(initialFigure("(A)B&1/1"), "A");
  EXPECT_EQ(initialFigure("A-B"), "A") << "the first step, when it has no position";
  EXPECT_EQ(initialFigure("A&10/10-B"), "");
  EXPECT_EQ(initialFigure(""), "");
  EXPECT_EQ(printedScriptFigure("(A)B-C"), "A");
  EXPECT_EQ(printedScriptFigure("A-B(1)"), "1");
  EXPECT_EQ(printedScriptFigure("A-B"), "");
}

// x and y run 0–99 across the image, so here each unit is 990/99 = 10 twips. At x 99 the left edge
// is 100 + 990 − 20/2 = 1080, and at y 99 the top is 200 + 990 − 990 − 10/2 = 195. Far-off points
// stop at 1e7.
TEST(Roteiro, MovingImageCentresOnThePoint) {
  // A 990 x 990 page image at (100, 200), a 20 x 10 figure.
  const TwipsPoint canto = movingImagePlace(100, 200, 990, 990, 20, 10, 0, 0);
  EXPECT_DOUBLE_EQ(canto.left, 90);
  EXPECT_DOUBLE_EQ(canto.top, 1185) << "y 0 is the bottom edge";
  const TwipsPoint top = movingImagePlace(100, 200, 990, 990, 20, 10, 99, 99);
  EXPECT_DOUBLE_EQ(top.left, 1080);
  EXPECT_DOUBLE_EQ(top.top, 195);
  const TwipsPoint longe = movingImagePlace(0, 0, 990, 990, 0, 0, 1e30, -1e30);
  EXPECT_DOUBLE_EQ(longe.left, 1e7);
  EXPECT_DOUBLE_EQ(longe.top, 1e7);
}

// With 1 s per step, A shows at 0, B at 1000 and C at 2000. onFinished fires once and the play
// ends.
TEST(Roteiro, WholeCellStepsWithAPause) {
  Sessao s;
  EXPECT_EQ(s.toca("A-B-C(1)"), 2);
  s.relogio.avancaAte(10000);
  EXPECT_EQ(s.log, (QStringList{"0 esconde", "0 esconde", "0 pagina A", "1000 esconde", "1000 pagina B",
                                "2000 esconde", "2000 pagina C"}));
  EXPECT_EQ(s.termina, 1);
  EXPECT_FALSE(s.animation.playing());
}

// With 0.5 s steps, each pass shows A and then B 500 ms later. The next pass starts 1000 ms after
// B (500 → 1500, 2000 → 3000). After the third pass, final figure C goes into the page at 4000 and
// the moving image is hidden.
TEST(Roteiro, PositionedStepsInThreePassesThenTheFinalFigure) {
  Sessao s;
  s.toca("A&10/10-B&90/90(0.5/C/3)");
  s.relogio.avancaAte(10000);
  EXPECT_EQ(s.log, (QStringList{"0 esconde", "0 move A 10/10", "500 move B 90/90", "1500 move A 10/10",
                                "2000 move B 90/90", "3000 move A 10/10", "3500 move B 90/90",
                                "4000 pagina C", "4000 esconde"}));
}

// One step repeated twice at 2 s shows at 0 and 2000, and the play still runs until 4000. The
// moving image is never hidden at the end.
TEST(Roteiro, OneStepWithATimeWaitsOnceMore) {
  Sessao s;
  s.toca("A&50/50(2//2)");
  s.relogio.avancaAte(3999);
  EXPECT_TRUE(s.animation.playing());
  s.relogio.avancaAte(4000);
  EXPECT_FALSE(s.animation.playing());
  EXPECT_EQ(s.log, (QStringList{"0 esconde", "0 move A 50/50", "2000 move A 50/50"})) << "it stays visible";
}

// Repeats of -3 play three passes, as 3 would. With no final figure in the group, the initial X is
// shown again when the play ends at 8000.
TEST(Roteiro, InitialFigureFirstAndNegativeRepeatsCount) {
  Sessao s;
  s.toca("(X)A-B(1//-3)");
  s.relogio.avancaAte(100000);
  EXPECT_EQ(s.log.count("0 pagina X"), 1);
  EXPECT_EQ(s.log.filter("pagina A").size(), 3);
  EXPECT_EQ(s.log.last(), "8000 esconde") << "final figure X after three passes";
  EXPECT_EQ(s.log[s.log.size() - 2], "8000 pagina X");
}

// A step time of 0 shows no step and leaves no wait pending. The final figure, or else the initial
// one, appears at once.
TEST(Roteiro, AStepTimeOfZeroShowsTheFinalFigureAtOnce) {
  Sessao s;
  EXPECT_EQ(s.toca("(A)B-C(0/D)"), 3);
  EXPECT_EQ(s.log, (QStringList{"0 esconde", "0 pagina D", "0 esconde"}));
  EXPECT_FALSE(s.relogio.pendente());
  Sessao initial;
  initial.toca("(A)B-C(0)");
  EXPECT_EQ(initial.log, (QStringList{"0 esconde", "0 pagina A", "0 esconde"}))
      << "the initial one when no final";
}

// An empty script only clears the page image: nothing is hidden and the play is not running.
TEST(Roteiro, AnEmptyScriptClearsTheCell) {
  Sessao s;
  s.toca("");
  EXPECT_EQ(s.log, QStringList{"0 limpa"});
  EXPECT_FALSE(s.animation.playing());
}

// Whether the pending wait is 1 s or 45 s, stop at 1 ms cancels it. Nothing more is logged
// afterwards and onFinished is never called.
TEST(Roteiro, AStopEndsAnyWaitAndShowsNoFinalFigure) {
  for (const char* roteiro : {"A-B-C(1/F)", "A-B-C(45/F)"}) {
    Sessao s;
    s.toca(roteiro);
    s.relogio.avancaAte(1);
    s.animation.stop();
    EXPECT_FALSE(s.relogio.pendente()) << roteiro;
    s.relogio.avancaAte(1000000);
    EXPECT_EQ(s.log, (QStringList{"0 esconde", "0 esconde", "0 pagina A"})) << roteiro;
    EXPECT_EQ(s.termina, 0);
  }
}

// The first step is scheduled with a delay of 0, and the 45 s step is one single wait of 45000 ms.
TEST(Roteiro, LongWaitsAreTimedNotPolled) {
  Sessao s;
  s.toca("A-B(45)");
  s.relogio.avancaAte(0);
  EXPECT_EQ(s.relogio.esperas, (QList<qint64>{0, 45000}));
}

// The second play at 500 cancels the first before B shows. Y appears at 500 + 1000 = 1500, and
// only the second play reports finishing.
TEST(Roteiro, ASecondPlayStopsTheFirst) {
  Sessao s;
  s.toca("A-B-C(1)");
  s.relogio.avancaAte(500);
  s.toca("X-Y(1)");
  s.relogio.avancaAte(10000);
  EXPECT_FALSE(s.log.join(' ').contains("pagina B"));
  EXPECT_TRUE(s.log.contains("1500 pagina Y"));
  EXPECT_EQ(s.termina, 1);
}

// Seconds become milliseconds: negative values give 0 and huge values stop at 2147483647.
TEST(Roteiro, WaitTimes) {
  EXPECT_EQ(waitMilliseconds(0.25f), 250);
  EXPECT_EQ(waitMilliseconds(0), 0);
  EXPECT_EQ(waitMilliseconds(-2), 0);
  EXPECT_EQ(waitMilliseconds(1e30f), 2147483647);
}

// A script whose first step has a position shows only a hide, "A-B" puts A into the page, and an
// empty script clears it.
TEST(Roteiro, InitialFigureIntoAnEmptyCell) {
  QStringList log;
  FakeClock r;
  RecordingStage p(log, r);
  AnimationPlayer::showInitial(p, "A&10/10");
  AnimationPlayer::showInitial(p, "A-B");
  AnimationPlayer::showInitial(p, "");
  EXPECT_EQ(log, (QStringList{"0 esconde", "0 esconde", "0 pagina A", "0 limpa"}));
}

}  // namespace
}  // namespace tavelo::books
