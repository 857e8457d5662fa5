#include "common/util/handler_gate.h"

#include <algorithm>
#include <utility>

namespace tavelo::manager {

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

HandlerGate::Takes::Takes(HandlerGate& gate, std::initializer_list<std::uint32_t> codes)
    : gate_(gate), old_(std::exchange(gate.takes_, std::vector<std::uint32_t>(codes))) {}

HandlerGate::Takes::~Takes() { gate_.takes_ = std::move(old_); }

bool HandlerGate::takes(std::uint32_t code) const {
  return running_ && std::find(takes_.begin(), takes_.end(), code) != takes_.end();
}

void HandlerGate::runInside(const std::function<void()>& work) {
  const std::vector<std::uint32_t> old = std::exchange(takes_, {});
  work();
  takes_ = old;
}

}  // namespace tavelo::manager
