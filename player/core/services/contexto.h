#pragma once
// What the services need of the player core, installed once by the core at
// start-up: the core state (Nucleo) and the few core routines and controls the
// services call back into. The services never create core objects themselves,
// so they can be exercised with a state and hooks of a test's own.
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

#include "player/core/nucleo.h"

namespace tavelo::player {

struct ContextoServicos {
  // The core state: folders, options of the mode, players, busy and media flags,
  // the feedback settings. Required by every service but the pure functions.
  Nucleo* nucleo = nullptr;
  // Writes one line of the marks file (the core's Grava_Marca).
  std::function<void(int codigo, const QString& texto)> Grava_Marca;
  // Stops the lesson without a message to the hub (the core's Interrompe_Aula).
  std::function<void()> Interrompe_Aula;
  // The configuration object's video lookup: the path of a video name, or "".
  std::function<QString(const QString& nome)> Nome_Video;
  // The control panel's window, and image k (0 to 4) of player 1's or player 2's
  // reward row.
  std::function<QWidget*()> Painel;
  std::function<QLabel*(int jogador, int k)> Imagem_Recompensa;
};

// The installed context (empty hooks until the core fills them).
ContextoServicos& contextoServicos();

// Installs a context for its lifetime and puts the previous one back (tests).
class ContextoInstalado {
 public:
  explicit ContextoInstalado(ContextoServicos novo) : anterior_(contextoServicos()) { contextoServicos() = std::move(novo); }
  ~ContextoInstalado() { contextoServicos() = anterior_; }
  ContextoInstalado(const ContextoInstalado&) = delete;
  ContextoInstalado& operator=(const ContextoInstalado&) = delete;

 private:
  ContextoServicos anterior_;
};

namespace detail {
// Marks and stops through the installed hooks (nothing when a hook is unset).
void marca(int codigo, const QString& texto = QString());
void interrompeAula();
// True while some window of the program is open (shown).
bool haJanelaAberta();

// The rounds of a wait that yields: each lets events run (sleeping until one
// arrives); the first round that finds no window of the program open any more
// stops the lesson, and the wait goes on.
class Espera_Eventos {
 public:
  void rodada();

 private:
  bool parou_ = false;
};
}  // namespace detail

}  // namespace tavelo::player
