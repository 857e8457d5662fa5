#pragma once
// The story board program: its core and its board, tied to the message
// transport. The board is hooked from the start, hidden until a story arrives.
#include <QString>

#include <memory>

#include "stories/core/stories_core.h"

namespace tavelo::stories {

class FP;

class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Hooks the board and starts the core with the command line (the arguments
  // joined by one blank).
  void inicia(const QString& linhaComando);
  // The session ends (the system's end signal, the desktop's quit): the
  // board shown closes as by its close box, so that the story's hub hears that
  // it ended, and the program ends.
  void fimDaSessao();

  StoriesCore& core() { return core_; }
  FP& fp() { return *fp_; }

 private:
  StoriesCore core_;
  std::unique_ptr<FP> fp_;
};

}  // namespace tavelo::stories
