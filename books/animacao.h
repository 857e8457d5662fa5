#pragma once
// Playing a page's animation script (roteiro.h) on two images: the cell's page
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

#include "books/roteiro.h"

class QTimer;

namespace tavelo::vudero {

// The two images a play works on.
class PalcoAnimacao {
 public:
  virtual ~PalcoAnimacao() = default;
  // The page image shows the figure; a name that no folder holds leaves it without a picture.
  virtual void mostraNaPagina(const QString& figura) = 0;
  virtual void limpaPagina() = 0;
  virtual void escondeMovel() = 0;
  // The moving image takes the figure (an empty name keeps its picture), at its
  // own size, centred on (x, y) of the page image, shown in front.
  virtual void poeMovel(const QString& figura, double x, double y) = 0;
};

// The clock of the plays: one pending call at a time.
class Relogio {
 public:
  virtual ~Relogio() = default;
  // Calls fim once, ms milliseconds from now (0: as soon as events run); replaces a pending call.
  virtual void agenda(qint64 ms, std::function<void()> fim) = 0;
  virtual void cancela() = 0;
};

// The clock of the program: a single-shot timer.
class RelogioQt : public Relogio {
 public:
  RelogioQt();
  ~RelogioQt() override;
  void agenda(qint64 ms, std::function<void()> fim) override;
  void cancela() override;

 private:
  std::unique_ptr<QTimer> timer_;
  std::function<void()> fim_;
};

class Animacao {
 public:
  explicit Animacao(Relogio& relogio) : relogio_(relogio) {}
  ~Animacao();
  Animacao(const Animacao&) = delete;
  Animacao& operator=(const Animacao&) = delete;

  // Run mode 1: the initial figure (figuraInicial) into the page image; an
  // empty script clears it; a script without one leaves it as it is.
  static void mostraInicial(PalcoAnimacao& palco, const QString& roteiro);

  // Run mode 2: stops a running play, then plays the script on the stage
  // (which the play owns until it ends). Returns 3 when the step time was 0
  // and only the final figure was shown, else 2.
  int executa(std::unique_ptr<PalcoAnimacao> palco, const QString& roteiro);

  // Stops the running play (no final figure); nothing when none runs.
  void para();

  bool tocando() const { return palco_ != nullptr; }

  // Called when a play ends by itself (not when stopped); for the program's own bookkeeping.
  std::function<void()> aoTerminar;

 private:
  enum class Fase { InicioPassada, Passo, FimPassada, Decide, Final };
  void avanca();
  void espera(float segundos, Fase seguinte);
  void termina();

  Relogio& relogio_;
  std::unique_ptr<PalcoAnimacao> palco_;
  RoteiroLivro r_;
  QString final_;
  Fase fase_ = Fase::InicioPassada;
  int k_ = 0;       // the step to run (from 0)
  int c_ = 0;       // passes still counted
  bool primeiraPassada_ = true;
  quint64 geracao_ = 0;
};

// The milliseconds of a wait: the nearest whole number, none for a time of 0
// or less, at most about 24 days.
qint64 milissegundosDaEspera(float segundos);

}  // namespace tavelo::vudero
