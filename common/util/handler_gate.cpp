#include "common/util/handler_gate.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

namespace tavelo {
namespace {

// Clears a flag on every way out of a scope.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

HandlerGate*& installedGate() {
  static HandlerGate* gate = nullptr;
  return gate;
}

}  // namespace

HandlerGate::HandlerGate() : self_(std::make_shared<HandlerGate*>(this)) {}

HandlerGate::~HandlerGate() {
  *self_ = nullptr;
  if (installedGate() == this) installedGate() = nullptr;
}

HandlerGate& HandlerGate::program() {
  static HandlerGate processGate;
  HandlerGate* installed = installedGate();
  return installed ? *installed : processGate;
}

void HandlerGate::setProgram(HandlerGate* gate) { installedGate() = gate; }

bool HandlerGate::run(Work work) {
  if (busy()) {
    queue_.push_back(std::move(work));
    if (!running_ && holds_ == 0) drainLater();
    return false;
  }
  FlagScope scope(running_);
  try {
    work();
  } catch (...) {
    // The error is the caller's; what came meanwhile runs from the event loop.
    if (!queue_.empty()) drainLater();
    throw;
  }
  drainQueue();
  return true;
}

void HandlerGate::drainQueue() {
  while (holds_ == 0 && !queue_.empty()) {
    Work next = std::move(queue_.front());
    queue_.pop_front();
    // The queue may be drained where no error can pass (the end of an
    // event's scope is a destructor), and the error is not the drainer's.
    try {
      next();
    } catch (...) {
      passOn(std::current_exception());
    }
  }
}

void HandlerGate::passOn(std::exception_ptr error) {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an event loop there is nowhere else for it to go.
  if (!app) std::rethrow_exception(error);
  // Held until the error is thrown: the program's handling of it (the player
  // stops the lesson) comes before anything that waited behind the work.
  ++holds_;
  std::weak_ptr<HandlerGate*> self = self_;
  QMetaObject::invokeMethod(
      app,
      [self, error] {
        if (const auto gate = self.lock(); gate && *gate) (*gate)->endHold();
        std::rethrow_exception(error);
      },
      Qt::QueuedConnection);
}

void HandlerGate::post(std::function<void(HandlerGate&)> f) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return f(*this);
  std::weak_ptr<HandlerGate*> self = self_;
  QMetaObject::invokeMethod(
      app,
      [self, f = std::move(f)] {
        if (const auto gate = self.lock(); gate && *gate) f(**gate);
      },
      Qt::QueuedConnection);
}

HandlerGate::EventScope::EventScope(HandlerGate& gate) : gate_(gate) { ++gate.eventDepth_; }

HandlerGate::EventScope::~EventScope() {
  if (--gate_.eventDepth_ != 0) return;
  // An error leaving the event's work: the queue runs from the event loop.
  if (std::uncaught_exceptions() > 0)
    gate_.drainLater();
  else
    gate_.drainNow();
}

void HandlerGate::drainNow() {
  drainPending_ = false;
  // Inside an event's work the queue waits for that work's end (EventScope).
  if (running_ || holds_ > 0 || inEvent() || queue_.empty()) return;
  FlagScope scope(running_);
  drainQueue();
}

void HandlerGate::drainLater() {
  if (drainPending_) return;
  if (!QCoreApplication::instance()) return drainNow();
  drainPending_ = true;
  post([](HandlerGate& gate) { gate.drainNow(); });
}

int HandlerGate::clear() {
  const int n = int(queue_.size());
  queue_.clear();
  // A forgotten end never runs: messages are taken again.
  endQueued_ = false;
  return n;
}

bool HandlerGate::deliver(std::uint32_t code, std::function<bool()> handle,
                          const std::function<bool()>& whenQueued) {
  if (takes(code)) {
    bool answer = false;
    runInside([&] { answer = handle(); });
    return answer;
  }
  if (busy() || inEvent()) {
    const bool answer = whenQueued ? whenQueued() : false;
    if (answer) {
      queue_.push_back([handle = std::move(handle)] { handle(); });
      if (!running_ && holds_ == 0 && !inEvent()) drainLater();
    }
    return answer;
  }
  bool answer = false;
  run([&] { answer = handle(); });
  return answer;
}

bool HandlerGate::deliver(std::uint32_t code, std::function<bool()> handle,
                          const std::function<bool()>& whenQueued, std::uint32_t endCode) {
  return deliver(
      code,
      [this, code, endCode, handle = std::move(handle)] {
        if (code == endCode) endQueued_ = false;
        return handle();
      },
      [this, code, endCode, &whenQueued] {
        if (endQueued_) return false;
        const bool answer = whenQueued ? whenQueued() : false;
        if (answer && code == endCode) endQueued_ = true;
        return answer;
      });
}

HandlerGate::Hold::Hold(HandlerGate& gate) : gate_(&gate) { ++gate.holds_; }

HandlerGate::Hold::Hold(Hold&& other) noexcept : gate_(std::exchange(other.gate_, nullptr)) {}

HandlerGate::Hold& HandlerGate::Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    release();
    gate_ = std::exchange(other.gate_, nullptr);
  }
  return *this;
}

HandlerGate::Hold::~Hold() { release(); }

void HandlerGate::Hold::release() {
  if (HandlerGate* gate = std::exchange(gate_, nullptr)) gate->endHold();
}

void HandlerGate::endHold() {
  --holds_;
  // A running handler drains what came once it returns; otherwise the queue
  // runs from the event loop, never inside whoever closed the dialog.
  if (holds_ == 0 && !running_ && !queue_.empty()) drainLater();
}

HandlerGate::PeerWaits::PeerWaits(HandlerGate& gate) : gate_(gate) { ++gate.peerWaits_; }

HandlerGate::PeerWaits::~PeerWaits() {
  // The peer has its answer once the hook returns: what waited for it may go.
  if (--gate_.peerWaits_ == 0) gate_.scheduleAfter();
}

void HandlerGate::afterAnswer(Work work) {
  if (peerWaits_ > 0) {
    after_.push_back(std::move(work));
    return;
  }
  // Nobody waits: the work runs once the running handler has returned.
  post([work = std::move(work)](HandlerGate& gate) { gate.run(work); });
}

void HandlerGate::scheduleAfter() {
  if (after_.empty() || afterPending_) return;
  afterPending_ = true;
  // Nothing that comes meanwhile overtakes it.
  ++holds_;
  post([](HandlerGate& gate) { gate.startAfter(); });
}

void HandlerGate::startAfter() {
  afterPending_ = false;
  queue_.insert(queue_.begin(), std::make_move_iterator(after_.begin()),
                std::make_move_iterator(after_.end()));
  after_.clear();
  endHold();
}

HandlerGate::Takes::Takes(HandlerGate& gate, std::initializer_list<std::uint32_t> codes)
    : gate_(gate), old_(std::exchange(gate.takes_, std::vector<std::uint32_t>(codes))) {}

HandlerGate::Takes::~Takes() { gate_.takes_ = std::move(old_); }

bool HandlerGate::takes(std::uint32_t code) const {
  return running_ && std::find(takes_.begin(), takes_.end(), code) != takes_.end();
}

void HandlerGate::runInside(const Work& work) {
  const std::vector<std::uint32_t> old = std::exchange(takes_, {});
  work();
  takes_ = old;
}

}  // namespace tavelo
