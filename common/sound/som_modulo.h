#pragma once
// What the sound module (tavelo_som_qt) exports: a table of plain functions,
// so that nothing of the program's own code is duplicated inside the module.
// Programs load the module at their first sound; until then they do not load
// Qt Multimedia and the audio libraries behind it.
#include <QString>

namespace tavelo::sound {

inline constexpr int kVersaoModulo = 1;

struct Api {
  int versao;  // kVersaoModulo of the module's build
  // A player that calls fim(dono) when a play ends: it ran to its end, it was
  // stopped, or the back end failed on it.
  void* (*cria)(void (*fim)(void* dono), void* dono);
  void (*destroi)(void* tocador);
  void (*para)(void* tocador);
  void (*fecha)(void* tocador);
  // Opens a file by its absolute local path.
  void (*abre)(void* tocador, const QString& caminho);
  // Starts the opened file; the back end's error code, 0 when it plays.
  int (*toca)(void* tocador);
  // Whether the machine has an audio output.
  bool (*temSaida)();
};

}  // namespace tavelo::sound

// The module's one entry point.
using TaveloSomModulo = const tavelo::sound::Api* (*)();
inline constexpr const char* kTaveloSomModulo = "tavelo_som_modulo";
