#pragma once
// HandlerGate: the script manager runs one handler at a time.
//
// Every piece of work that reads or writes the manager's state or its record
// sets goes through the gate: a message from another program, the rest of a
// launch that waited for the program's window, a click on one of the
// manager's forms. While one runs, a nested event loop inside it (the
// transport's wait for an answer, a message box, a yield) may bring more work;
// that work is queued, not run inside, and runs once the running work has
// ended, in the order it came. So no handler sees another one's half-done
// state: a record set half walked, a save half written, a transaction open.
//
// No handler of the manager needs a message while it waits, so no wait takes
// any: every message that arrives meanwhile is queued.
#include <deque>
#include <functional>

namespace tavelo::kestal {

class HandlerGate {
 public:
  // Runs work now when nothing runs (and then whatever it queued), else
  // queues it; true when it ran now.
  bool run(std::function<void()> work);
  // A handler is running (new work would be queued).
  bool busy() const { return running_; }
  // Forgets the queued work (the manager is closing).
  void clear() { queue_.clear(); }
  int queued() const { return int(queue_.size()); }

 private:
  std::deque<std::function<void()>> queue_;
  bool running_ = false;
};

}  // namespace tavelo::kestal
