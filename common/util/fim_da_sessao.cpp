/*
 * Keeps the session's end as one process-wide atomic flag that is set and never cleared here.
 */
#include "common/util/fim_da_sessao.h"

#include <atomic>

namespace tavelo {
namespace {

std::atomic<bool>& terminando() {
  static std::atomic<bool> t{false};
  return t;
}

}  // namespace

bool sessaoTerminando() { return terminando().load(); }

void marcaFimDaSessao() { terminando().store(true); }

}  // namespace tavelo
