#pragma once
// The lesson runner as a program: the configuration, the pupils' database
// object, the sound, the script manager, the core and the main window F, from
// start-up (Main) to shut-down (FinalizaPrograma).
#include <QString>

#include <memory>

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "lessons/core/gerente.h"
#include "lessons/core/lessons_core.h"
#include "lessons/core/som.h"

namespace tavelo::lessons {

class F;
class JanelasProfessor;

class Program {
 public:
  // What Main answers when the program goes on into its event loop.
  static constexpr int kContinua = -1;

  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The start-up: kContinua when the window is up and the manager found or
  // started; 0 when another lesson runner is open (nothing is shown); 1 when
  // there is no configuration (its message has been shown).
  int Main(const QString& linhaComando);

  // The shut-down (once; nothing before the window was hooked): the manager is
  // told to close (2062), the teacher's windows go, the sound stops, the
  // database is closed and the window withdrawn.
  void FinalizaPrograma();
  // The window's close: the window goes, then the shut-down, then the program ends.
  void fecha();

  LessonsCore& core() { return core_; }
  F* janela() const { return f_.get(); }
  JanelasProfessor* janelasProfessor() const { return janelas_.get(); }
  Tavelo_Ruvo& configuracao() { return cfg_; }
  BD& banco() { return bd_; }

 private:
  Tavelo_Ruvo cfg_;
  BD bd_;
  SomSiltra som_;
  GerenteTransporte gerente_;
  LessonsCore core_;
  std::unique_ptr<F> f_;
  std::unique_ptr<JanelasProfessor> janelas_;
  bool ligado_ = false;
};

}  // namespace tavelo::lessons
