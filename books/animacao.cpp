/*
 * Plays an animation script as a state machine that advances only from clock callbacks. avanca
 * runs phases until one needs a wait, espera schedules the next call, and termina ends the play. A
 * generation counter, bumped on each start, stop and end, makes any callback scheduled for an
 * earlier play return without effect.
 */
#include "books/animacao.h"

#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace tavelo::vudero {

qint64 milissegundosDaEspera(float segundos) {
  // The negated test also turns NaN into no wait. For example, 1.5 s gives 1500 ms; values beyond
  // the int range are capped at its maximum.
  if (!(segundos > 0)) return 0;
  const double ms = std::nearbyint(static_cast<double>(segundos) * 1000);
  constexpr double kMaximo = std::numeric_limits<int>::max();
  return static_cast<qint64>(ms > kMaximo ? kMaximo : ms);
}

RelogioQt::RelogioQt() : timer_(std::make_unique<QTimer>()) {
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] {
    // The call may schedule the next one: take it out first.
    std::function<void()> fim = std::move(fim_);
    fim_ = nullptr;
    if (fim) fim();
  });
}

RelogioQt::~RelogioQt() = default;

void RelogioQt::agenda(qint64 ms, std::function<void()> fim) {
  fim_ = std::move(fim);
  // QTimer takes an int, so the delay is clamped to the range 0 to the int maximum. Restarting the
  // single-shot timer drops the pending tick, and fim_ has already been replaced.
  timer_->start(static_cast<int>(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
}

void RelogioQt::cancela() {
  timer_->stop();
  fim_ = nullptr;
}

Animacao::~Animacao() { para(); }

void Animacao::mostraInicial(PalcoAnimacao& palco, const QString& roteiro) {
  if (roteiro.isEmpty()) {
    palco.limpaPagina();
    return;
  }
  palco.escondeMovel();
  const QString x = figuraInicial(roteiro);
  if (!x.isEmpty()) palco.mostraNaPagina(x);
}

int Animacao::executa(std::unique_ptr<PalcoAnimacao> palco, const QString& roteiro) {
  para();
  if (!palco) return 2;
  if (roteiro.isEmpty()) {
    palco->limpaPagina();
    return 2;
  }
  r_ = Le_Roteiro(roteiro);
  final_ = r_.final.isEmpty() ? r_.inicial : r_.final;
  palco->escondeMovel();
  // With a zero step time the stage is not kept: it is destroyed on return, after the final figure
  // was shown.
  if (r_.tempo == 0) {
    if (!final_.isEmpty()) {
      palco->mostraNaPagina(final_);
      palco->escondeMovel();
    }
    return 3;
  }
  if (!r_.inicial.isEmpty()) palco->mostraNaPagina(r_.inicial);
  palco_ = std::move(palco);
  // The absolute repeat count. Even 0 plays one pass, since FimPassada takes c_ to -1 and Decide
  // then goes to Final. A count of 3 runs passes at 3, 2 and 1, then stops at 0.
  c_ = std::abs(static_cast<int>(r_.repeticoes));
  primeiraPassada_ = true;
  fase_ = Fase::InicioPassada;
  // The first pass starts once pending events have run.
  const quint64 g = ++geracao_;
  relogio_.agenda(0, [this, g] {
    if (g == geracao_) avanca();
  });
  return 2;
}

void Animacao::para() {
  if (!palco_) return;
  ++geracao_;
  relogio_.cancela();
  palco_.reset();
}

void Animacao::espera(float segundos, Fase seguinte) {
  fase_ = seguinte;
  const quint64 g = geracao_;
  relogio_.agenda(milissegundosDaEspera(segundos), [this, g] {
    if (g == geracao_) avanca();
  });
}

void Animacao::termina() {
  // palco_ is emptied before aoTerminar runs, so the play already counts as ended and the callback
  // may start another one. The old stage is destroyed on return.
  std::unique_ptr<PalcoAnimacao> palco = std::move(palco_);
  ++geracao_;
  if (!final_.isEmpty()) {
    palco->mostraNaPagina(final_);
    palco->escondeMovel();
  }
  if (aoTerminar) aoTerminar();
}

void Animacao::avanca() {
  const int n = static_cast<int>(r_.passos.size());
  // Phases that need no wait run straight on inside this loop; each wait leaves it through espera.
  for (;;) {
    if (!palco_) return;
    switch (fase_) {
      case Fase::InicioPassada:
        k_ = 0;
        fase_ = Fase::Passo;
        if (!primeiraPassada_) return espera(r_.tempo, Fase::Passo);
        break;
      case Fase::Passo: {
        const PassoRoteiro& s = r_.passos[k_];
        if (s.inteiro()) {
          // A single whole-cell step is shown once: later passes only wait.
          if (!(n == 1 && !primeiraPassada_)) {
            palco_->escondeMovel();
            palco_->mostraNaPagina(s.figura);
          }
        } else {
          palco_->poeMovel(s.figura, s.x, s.y);
        }
        ++k_;
        const Fase seguinte = k_ < n ? Fase::Passo : Fase::FimPassada;
        if (!final_.isEmpty() || k_ < n) return espera(r_.tempo, seguinte);
        fase_ = seguinte;
        break;
      }
      case Fase::FimPassada:
        if (c_ > -1) --c_;
        primeiraPassada_ = false;
        fase_ = Fase::Decide;
        if (r_.tempoDado && n == 1 && c_ == 0) return espera(r_.tempo, Fase::Decide);
        break;
      case Fase::Decide:
        fase_ = c_ > 0 ? Fase::InicioPassada : Fase::Final;
        break;
      case Fase::Final:
        termina();
        return;
    }
  }
}

}  // namespace tavelo::vudero
