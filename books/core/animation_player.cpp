/*
 * Drives an animation script through a state machine that moves on only from clock callbacks.
 * avanca runs phases until one needs a wait, espera schedules the next call, and termina ends the
 * play. A generation counter, bumped on each play, stop and end, makes a callback left from an
 * earlier play return without effect.
 */
#include "books/core/animation_player.h"

#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace tavelo::books {

qint64 waitMilliseconds(float segundos) {
  // Written as a negated test so that NaN also gives no wait. For example, 0.25 s gives 250 ms,
  // and results past the int range are capped at its maximum.
  if (!(segundos > 0)) return 0;
  const double ms = std::nearbyint(static_cast<double>(segundos) * 1000);
  constexpr double kMaximo = std::numeric_limits<int>::max();
  return static_cast<qint64>(ms > kMaximo ? kMaximo : ms);
}

TimerClock::TimerClock() : timer_(std::make_unique<QTimer>()) {
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] {
    // The call may schedule the next one: take it out first.
    std::function<void()> fim = std::move(fim_);
    fim_ = nullptr;
    if (fim) fim();
  });
}

TimerClock::~TimerClock() = default;

void TimerClock::schedule(qint64 ms, std::function<void()> fim) {
  fim_ = std::move(fim);
  // QTimer::start takes an int, hence the clamp to the range 0 to the int maximum. Restarting the
  // single-shot timer drops any pending tick, and fim_ was replaced just above.
  timer_->start(static_cast<int>(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
}

void TimerClock::cancel() {
  timer_->stop();
  fim_ = nullptr;
}

AnimationPlayer::~AnimationPlayer() { stop(); }

void AnimationPlayer::showInitial(AnimationStage& palco, const QString& roteiro) {
  if (roteiro.isEmpty()) {
    palco.clearPage();
    return;
  }
  palco.hideMoving();
  const QString x = initialFigure(roteiro);
  if (!x.isEmpty()) palco.showInPage(x);
}

int AnimationPlayer::play(std::unique_ptr<AnimationStage> palco, const QString& roteiro) {
  stop();
  if (!palco) return 2;
  if (roteiro.isEmpty()) {
    palco->clearPage();
    return 2;
  }
  r_ = readScript(roteiro);
  final_ = r_.final.isEmpty() ? r_.initial : r_.final;
  palco->hideMoving();
  // A zero step time shows only the final figure. The stage is not kept and is destroyed when play
  // returns.
  if (r_.stepTime == 0) {
    if (!final_.isEmpty()) {
      palco->showInPage(final_);
      palco->hideMoving();
    }
    return 3;
  }
  if (!r_.initial.isEmpty()) palco->showInPage(r_.initial);
  palco_ = std::move(palco);
  // Absolute repeat count. A count of 0 still gives one pass, because FimPassada lowers c_ to -1
  // and Decide then goes to Final. For example, a count of 2 runs passes at c_ 2 and 1, then ends
  // at 0.
  c_ = std::abs(static_cast<int>(r_.repeats));
  primeiraPassada_ = true;
  fase_ = Fase::InicioPassada;
  // The first pass starts once pending events have run.
  const quint64 g = ++geracao_;
  relogio_.schedule(0, [this, g] {
    if (g == geracao_) avanca();
  });
  return 2;
}

void AnimationPlayer::stop() {
  if (!palco_) return;
  // Bumping the generation first makes a callback already queued by the clock do nothing.
  ++geracao_;
  relogio_.cancel();
  palco_.reset();
}

void AnimationPlayer::espera(float segundos, Fase seguinte) {
  fase_ = seguinte;
  const quint64 g = geracao_;
  relogio_.schedule(waitMilliseconds(segundos), [this, g] {
    if (g == geracao_) avanca();
  });
}

void AnimationPlayer::termina() {
  // palco_ is emptied before onFinished runs, so playing() is already false and the callback may
  // start a new play. The old stage dies on return.
  std::unique_ptr<AnimationStage> palco = std::move(palco_);
  ++geracao_;
  if (!final_.isEmpty()) {
    palco->showInPage(final_);
    palco->hideMoving();
  }
  if (onFinished) onFinished();
}

void AnimationPlayer::avanca() {
  const int n = static_cast<int>(r_.steps.size());
  // Phases needing no wait run on inside this loop; every wait leaves it through espera, to resume
  // on the next tick.
  for (;;) {
    if (!palco_) return;
    switch (fase_) {
      case Fase::InicioPassada:
        k_ = 0;
        fase_ = Fase::Passo;
        if (!primeiraPassada_) return espera(r_.stepTime, Fase::Passo);
        break;
      case Fase::Passo: {
        const ScriptStep& s = r_.steps[k_];
        if (s.wholeCell()) {
          // A single whole-cell step is shown once: later passes only wait.
          if (!(n == 1 && !primeiraPassada_)) {
            palco_->hideMoving();
            palco_->showInPage(s.figure);
          }
        } else {
          palco_->placeMoving(s.figure, s.x, s.y);
        }
        ++k_;
        const Fase seguinte = k_ < n ? Fase::Passo : Fase::FimPassada;
        if (!final_.isEmpty() || k_ < n) return espera(r_.stepTime, seguinte);
        fase_ = seguinte;
        break;
      }
      case Fase::FimPassada:
        if (c_ > -1) --c_;
        primeiraPassada_ = false;
        fase_ = Fase::Decide;
        if (r_.timeGiven && n == 1 && c_ == 0) return espera(r_.stepTime, Fase::Decide);
        break;
      case Fase::Decide: fase_ = c_ > 0 ? Fase::InicioPassada : Fase::Final; break;
      case Fase::Final: termina(); return;
    }
  }
}

}  // namespace tavelo::books
