#pragma once
// HandlerGate: a program runs one handler at a time.
//
// Every piece of work that reads or writes a program's state goes through its
// gate: a message from another program, a timer's step, a click on one of its
// forms, the rest of a launch that waited for a window. While one runs, a
// nested event loop inside it (the transport's wait for an answer, a message
// box, a dialog) may bring more work; that work is queued, not run inside, and
// runs once the running work has ended, in the order it came. So no handler
// sees another one's half-done state: a record set half walked, a save half
// written, a lesson half loaded.
//
// A dialog or box that is open holds the gate (Hold): work that comes while it
// is open waits for it to close, whether the dialog was opened inside a
// handler or from a plain click. MsgBox holds the program's gate by itself.
//
// A wait that must be served names the messages it takes (Takes): the lesson
// sent with 2060 asks for its game data (2123) before it answers, so the send
// of a lesson takes 2123; such a message runs inside the wait, and nothing
// nests further inside it. Every other message is queued.
//
// Every event that the program's event loop delivers at its top level (a
// click, a key, a timer, a queued call: not the transport's socket, whose
// messages go through deliver) is one handler too (EventScope, entered by the
// suite's application object, aplicacao.h): a message that comes through a
// nested wait of that event's work (a send's wait for its answer, a box) is
// queued and runs once the event's work has returned, so the code after a send
// still acts on the state it started with.
//
// A handler whose peer waits for its answer (the transport's hook of a
// program that says so: PeerWaits) leaves what it has to say in a box until
// the peer has its answer (afterAnswer): the box comes right after, holding
// the gate as boxes do, and what came meanwhile runs once it is closed.
//
// What callers may rely on:
// - work runs on the calling (GUI) thread, never on another;
// - queued work runs in the order it came, after the running work and once no
//   hold is left; work queued while nothing runs (a hold just ended) runs from
//   the event loop, not inside the caller that released the hold;
// - new work never overtakes queued work;
// - an error that queued work throws is thrown again from the event loop,
//   where the program's handling of an event's error takes it as it takes the
//   same work's error when that work runs at once; what waited behind the work
//   runs after that handling, never inside a destructor nor before it.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tavelo {

class HandlerGate {
 public:
  using Work = std::function<void()>;

  HandlerGate();
  ~HandlerGate();
  HandlerGate(const HandlerGate&) = delete;
  HandlerGate& operator=(const HandlerGate&) = delete;

  // The program's own gate: the one its dispatcher, its forms and MsgBox use.
  // A program whose core keeps its gate as a member installs it with
  // setProgram (and takes it back, with nullptr, before it goes); otherwise a
  // gate of the process serves.
  static HandlerGate& program();
  static void setProgram(HandlerGate* gate);

  // Runs work now when nothing runs, is held or waits (and then whatever it
  // queued), else queues it; true when it ran now.
  bool run(Work work);
  // New work would be queued: a handler runs, a hold is held or work waits.
  bool busy() const { return running_ || holds_ > 0 || !queue_.empty(); }
  // A handler is running now.
  bool running() const { return running_; }
  // Forgets the queued work and returns how much there was.
  int clear();
  int queued() const { return int(queue_.size()); }

  // Delivers one message (code) whose handling is handle(): inside the running
  // handler's wait when that wait takes the code; now when the gate is free
  // and no event's work is on the stack, answered with handle's own answer;
  // else queued and answered with whenQueued(), which must say true only for
  // what is certain to be done (false leaves nothing queued).
  bool deliver(std::uint32_t code, std::function<bool()> handle, const std::function<bool()>& whenQueued);
  // deliver for a program that ends on endCode (the hub's end): once that end
  // is queued, what comes after it is answered false and not queued, since it
  // would find the program gone; the end's own run takes messages again.
  bool deliver(std::uint32_t code, std::function<bool()> handle, const std::function<bool()>& whenQueued,
               std::uint32_t endCode);
  // An end delivered with deliver(..., endCode) waits in the queue.
  bool endQueued() const { return endQueued_; }

  // While it lives, one top-level event is being delivered (the application
  // object enters one around each event of its outermost loop); when the last
  // scope ends, what was queued meanwhile runs.
  class EventScope {
   public:
    explicit EventScope(HandlerGate& gate);
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

   private:
    HandlerGate& gate_;
  };
  // A top-level event's work is on the stack.
  bool inEvent() const { return eventDepth_ > 0; }

  // While a Hold lives, work queues; the last hold's end lets it run.
  class Hold {
   public:
    Hold() = default;
    explicit Hold(HandlerGate& gate);
    Hold(Hold&& other) noexcept;
    Hold& operator=(Hold&& other) noexcept;
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    // Ends the hold now (once).
    void release();
    bool holding() const { return gate_ != nullptr; }

   private:
    HandlerGate* gate_ = nullptr;
  };
  [[nodiscard]] Hold hold() { return Hold(*this); }
  bool held() const { return holds_ > 0; }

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
  void runInside(const Work& work);

  // While it lives, a peer waits for the answer of what the gate is given now
  // (the transport's hook around a dispatcher whose program defers its boxes).
  class PeerWaits {
   public:
    explicit PeerWaits(HandlerGate& gate);
    ~PeerWaits();
    PeerWaits(const PeerWaits&) = delete;
    PeerWaits& operator=(const PeerWaits&) = delete;

   private:
    HandlerGate& gate_;
  };
  bool peerWaits() const { return peerWaits_ > 0; }
  // Runs work as a handler of its own, from the event loop, once the running
  // handler has returned. When a peer waits (PeerWaits), once that peer has
  // its answer: such work runs in the order given, ahead of what comes
  // meanwhile, which waits (the gate is held) until it has run.
  void afterAnswer(Work work);

 private:
  void drainQueue();
  void drainLater();
  void drainNow();
  void endHold();
  // Work that waited failed: its error goes to the event loop, and what waits
  // behind it stays held until the error has been handled there.
  void passOn(std::exception_ptr error);
  void scheduleAfter();
  void startAfter();
  // Calls f from the event loop (at once when there is none), unless the gate is gone.
  void post(std::function<void(HandlerGate&)> f);

  std::deque<Work> queue_;
  // Work for after the peer's answer, not yet in the queue.
  std::deque<Work> after_;
  std::vector<std::uint32_t> takes_;
  bool running_ = false;
  int holds_ = 0;
  int eventDepth_ = 0;
  int peerWaits_ = 0;
  bool drainPending_ = false;
  bool afterPending_ = false;
  bool endQueued_ = false;
  // Lets a drain posted to the event loop find out that its gate is gone.
  std::shared_ptr<HandlerGate*> self_;
};

}  // namespace tavelo
