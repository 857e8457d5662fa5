#include "blocks/forms/programas_sistema.h"

#include "common/transport/mod_kestal.h"
#include "common/util/util_ambiente.h"
#include "common/util/window_wait.h"

namespace tavelo::blocks {

qint32 SystemPrograms::find(const QString& caption, int modo) {
  return utilAmbiente().AchaJanela(caption, modo);
}

bool SystemPrograms::start(const ProgramCall& call) { return programRunner().run(call); }

void SystemPrograms::await(const QString& caption, std::function<void(qint32)> done) {
  waitForWindow(caption, 2, windowWaitMs_, &waits_, std::move(done));
}

void SystemPrograms::place(qint32 window, bool topMost) {
  if (window <= 0) return;
  if (topMost)
    utilAmbiente().JanelaNoTopo(window, true);
  else
    utilAmbiente().TrazJanela(window);
}

void SystemPrograms::release(qint32 window) {
  if (window > 0) utilAmbiente().JanelaNoTopo(window, false);
}

bool SystemPrograms::send(qint32 to, quint32 code, const QString& text) {
  // Sent at once: the wait for the answer serves only incoming messages,
  // which the gate takes or queues; no other event runs inside a handler.
  return ModKestal::SendCopyData(to, sender_, code, text, false);
}

void SystemPrograms::serveArrived() { ModKestal::serveArrived(); }

bool SystemPrograms::open(const QString& document) { return openDocument(document); }

}  // namespace tavelo::blocks
