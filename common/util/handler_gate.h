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
// A wait that must be served names the messages it takes (Takes): the lesson
// sent with 2060 asks for its game data (2123) before it answers, so the
// send of a lesson takes 2123; such a message runs inside the wait, and
// nothing nests further inside it. Every other message is queued.
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <vector>

namespace tavelo::manager {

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

  // While it lives, the running handler's wait takes these message codes.
  class Takes {
   public:
    Takes(HandlerGate& gate, std::initializer_list<std::uint32_t> codes);
    ~Takes();
    Takes(const Takes&) = delete;
    Takes& operator=(const Takes&) = delete;

   private:
    HandlerGate& gate_;
    std::vector<std::uint32_t> old_;
  };
  // A handler runs and its wait takes this code.
  bool takes(std::uint32_t code) const;
  // Runs work inside the running handler's wait (for a code it takes); the
  // wait takes nothing more while work runs.
  void runInside(const std::function<void()>& work);

 private:
  std::deque<std::function<void()>> queue_;
  std::vector<std::uint32_t> takes_;
  bool running_ = false;
};

}  // namespace tavelo::manager
