#pragma once
// The player's application object. An error thrown by a form's handler or a
// timer reaches the event loop here: the core stops the lesson cleanly (its
// message, the answers sent on with the next-lesson report) and the player
// goes on, where the error would have ended it and lost the pupil's answers.
#include "common/ui/aplicacao.h"

#include <functional>

namespace tavelo::player {

class PlayerCore;

class PlayerApplication : public Aplicacao {
 public:
  PlayerApplication(int& argc, char** argv);
  void setCore(PlayerCore* core) { core_ = core; }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  PlayerCore* core_ = nullptr;
};

// Runs one delivery; an exception it throws stops the core's lesson instead
// of leaving. False when it stopped one.
bool deliverGuarded(PlayerCore* core, const std::function<bool()>& delivery);

}  // namespace tavelo::player
