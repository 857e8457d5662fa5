/*
 * Owns the core and the board FP built over it; inicia gives the core the board's transport handle
 * before either starts, and fimDaSessao closes a shown board before the core ends its session.
 */
#include "stories/forms/program.h"

#include "common/transport/mod_kestal.h"
#include "stories/forms/fp.h"

namespace tavelo::stories {

Program::Program() : fp_(std::make_unique<FP>(core_)) {}

Program::~Program() = default;

void Program::inicia(const QString& linhaComando) {
  const qint32 janela = ModKestal::handleOf(fp_.get());
  core_.setJanela(janela);
  // Every message arriving at the board's handle goes to the core with its sender; the lambda
  // returns what the core's recebe returns.
  ModKestal::Hook(
      janela, [this](qint32 de, quint32 code, const QString& text) { return core_.recebe(code, text, de); });
  core_.inicia(linhaComando);
  fp_->inicia();
}

void Program::fimDaSessao() {
  if (fp_->isVisible()) fp_->close();
  core_.fimDaSessao();
}

}  // namespace tavelo::stories
