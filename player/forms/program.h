#pragma once
// The activity player as a program: puts the forms' makers in place, builds
// the core with the activity forms it is given (the core asks those makers for
// its start-up window, panel, time bar and print) and owns it. The program's
// one hook to the transport is here as well.
#include <QString>

#include <functional>
#include <memory>

#include "player/core/player_core.h"

class QWidget;

namespace tavelo::player {

class Program {
 public:
  explicit Program(const PlayerCore::CriaFormas& criaFormas);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The program's start with its command line: with "/HOOK:" the start-up
  // window waits for the hub's lessons.
  void start(const QString& linhaComando);
  PlayerCore& core() { return *core_; }

  // Hooks the start-up window to the transport: the hub's messages reach the
  // core's dispatcher.
  static void hook(QWidget* janela, std::function<bool(qint32, quint32, const QString&)> dispatcher);

 private:
  std::unique_ptr<PlayerCore> core_;
};

}  // namespace tavelo::player
