#pragma once
// The reward and punishment rules of a right or a wrong answer, apart from any
// widget: what the counts become, which row image is drawn, when an action runs
// and when the next lesson is asked for. The core runs them with the real
// presentation behind AnswerEffects; tests run them with a recorder.
#include <QString>

#include "player/core/state.h"

namespace tavelo::player {

class AnswerEffects {
 public:
  virtual ~AnswerEffects() = default;
  // Appends the timed answer record and writes mark 21 or 20.
  virtual void registra(bool certo) = 0;
  // The control panel's marks box is ticked.
  virtual bool gravaMarcado() = 0;
  virtual void tocaSom(const QString& nome) = 0;
  virtual void paraSom() = 0;
  // Draws a reward or takes one away on image indice (0 to 4) of the current player's row.
  virtual void mostraRecompensa(int indice, bool comSom) = 0;
  virtual void mostraPunicao(int indice) = 0;
  // Clears the picture of image indice (0 to 4) of the player's row (the count stays).
  virtual void limpaImagem(int jogador, int indice) = 0;
  // Clears the player's row pictures (the rules have set the count to 0).
  virtual void limpaLinha(int jogador) = 0;
  virtual void executaAcoes(const QString& texto) = 0;
  virtual void proximaAula() = 0;
  virtual void beep() = 0;
  // A random whole number from 1 to n.
  virtual int sorteia(int n) = 0;
  // The lesson the answer was given in still runs: the feedback's waits (a
  // flight, a frame animation) let the time limit end it, and then nothing
  // more of the feedback may act.
  virtual bool licaoSegue() = 0;
};

// A right answer (Acerto): records it, then rewards by the feedback settings,
// stopping after any wait that found its lesson over; the reward's sound stops
// with it, and the reward it did not count leaves the row.
void applyRightAnswer(CoreState& n, bool comSom, AnswerEffects& e);

// A wrong answer (Erro): records it, then punishes by the feedback settings,
// stopping after any wait that found its lesson over, its sound with it.
void applyWrongAnswer(CoreState& n, AnswerEffects& e);

// Clears a player's reward count and row (Limpa_Recompensas, Limpa_Recompensas2).
void clearRewards(CoreState& n, int jogador, AnswerEffects& e);

}  // namespace tavelo::player
