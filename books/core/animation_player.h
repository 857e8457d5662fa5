#pragma once
// Playing a page's animation script (animation_script.h) on two images: the cell's page
// image and the one moving image. The play runs from timer ticks, never in a
// waiting loop: between two steps the program goes on handling clicks, keys
// and messages, and `para` ends the play at once, whatever it waits for.
// Only one play runs at a time: starting one stops the one before.
//
// The run of a play: the initial figure fills the page image; then the steps,
// pass after pass (as many passes as the repeat count, at least one): a
// whole-cell step shows its figure in the page image (the moving image
// hidden), a positioned step puts its figure on the moving image, centred on
// the point; after each step the step time passes, except after the last step
// of a pass when there is no final figure; passes after the first start with
// one step time. A one-step script with a time given waits once more after its
// last pass. At the end the final figure fills the page image and the moving
// image hides; a stopped play shows no final figure. A step time of exactly 0
// shows the final figure at once, without steps.
#include <QString>

#include <functional>
#include <memory>

#include "books/core/animation_script.h"

class QTimer;

namespace tavelo::books {

// The two images a play works on.
class AnimationStage {
 public:
  virtual ~AnimationStage() = default;
  // The page image shows the figure; a name that no folder holds leaves it without a picture.
  virtual void showInPage(const QString& figure) = 0;
  virtual void clearPage() = 0;
  virtual void hideMoving() = 0;
  // The moving image takes the figure (an empty name keeps its picture), at its
  // own size, centred on (x, y) of the page image, shown in front.
  virtual void placeMoving(const QString& figure, double x, double y) = 0;
};

// The clock of the plays: one pending call at a time.
class PlayClock {
 public:
  virtual ~PlayClock() = default;
  // Calls fim once, ms milliseconds from now (0: as soon as events run); replaces a pending call.
  virtual void schedule(qint64 ms, std::function<void()> fim) = 0;
  virtual void cancel() = 0;
};

// The clock of the program: a single-shot timer.
class TimerClock : public PlayClock {
 public:
  TimerClock();
  ~TimerClock() override;
  void schedule(qint64 ms, std::function<void()> fim) override;
  void cancel() override;

 private:
  std::unique_ptr<QTimer> timer_;
  std::function<void()> fim_;
};

class AnimationPlayer {
 public:
  explicit AnimationPlayer(PlayClock& relogio) : relogio_(relogio) {}
  ~AnimationPlayer();
  AnimationPlayer(const AnimationPlayer&) = delete;
  AnimationPlayer& operator=(const AnimationPlayer&) = delete;

  // Run mode 1: the initial figure (figuraInicial) into the page image; an
  // empty script clears it; a script without one leaves it as it is.
  static void showInitial(AnimationStage& palco, const QString& roteiro);

  // Run mode 2: stops a running play, then plays the script on the stage
  // (which the play owns until it ends). Returns 3 when the step time was 0
  // and only the final figure was shown, else 2.
  int play(std::unique_ptr<AnimationStage> palco, const QString& roteiro);

  // Stops the running play (no final figure); nothing when none runs.
  void stop();

  bool playing() const { return palco_ != nullptr; }

  // Called when a play ends by itself (not when stopped); for the program's own bookkeeping.
  std::function<void()> onFinished;

 private:
  enum class Fase { InicioPassada, Passo, FimPassada, Decide, Final };
  void avanca();
  void espera(float segundos, Fase seguinte);
  void termina();

  PlayClock& relogio_;
  std::unique_ptr<AnimationStage> palco_;
  AnimationScript r_;
  QString final_;
  Fase fase_ = Fase::InicioPassada;
  int k_ = 0;  // the step to run (from 0)
  int c_ = 0;  // passes still counted
  bool primeiraPassada_ = true;
  quint64 geracao_ = 0;
};

// The milliseconds of a wait: the nearest whole number, none for a time of 0
// or less, at most about 24 days.
qint64 waitMilliseconds(float segundos);

}  // namespace tavelo::books
