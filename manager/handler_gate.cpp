/*
 * Runs work at once when the gate is idle and then drains the queue first in first out; a busy
 * gate only queues.
 */
#include "manager/handler_gate.h"

namespace tavelo::kestal {

bool HandlerGate::run(std::function<void()> work) {
  if (running_) {
    queue_.push_back(std::move(work));
    return false;
  }
  running_ = true;
  work();
  while (!queue_.empty()) {
    std::function<void()> next = std::move(queue_.front());
    queue_.pop_front();
    next();
  }
  running_ = false;
  return true;
}

}  // namespace tavelo::kestal
