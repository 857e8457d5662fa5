#pragma once
// A full disk for the test process: while the guard lives, no file of the
// process may grow past `bytes` (RLIMIT_FSIZE), and a write that would fails
// with EFBIG instead of raising SIGXFSZ, as a write to a full disk fails. Files
// already larger keep what they hold; only their growth is refused.
#include <sys/resource.h>

#include <csignal>

namespace tavelo::test {

class DiscoCheio {
 public:
  explicit DiscoCheio(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &antes_);
    sinal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = antes_;
    limite.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limite);
  }
  ~DiscoCheio() {
    ::setrlimit(RLIMIT_FSIZE, &antes_);
    std::signal(SIGXFSZ, sinal_);
  }
  DiscoCheio(const DiscoCheio&) = delete;
  DiscoCheio& operator=(const DiscoCheio&) = delete;

 private:
  rlimit antes_{};
  void (*sinal_)(int) = SIG_DFL;
};

}  // namespace tavelo::test
