/*
 * Builds the player core once usePlayerForms has run, forwards the command line to the core's
 * Form_Load, and passes the hook straight to ModKestal::Hook.
 */
#include "player/forms/program.h"

#include "common/transport/mod_kestal.h"
#include "player/forms/forms_setup.h"

namespace tavelo::player {

Program::Program(const PlayerCore::CriaFormas& criaFormas) {
  // Runs before the core is made, so the makers it asks for are already in place.
  usePlayerForms();
  core_ = std::make_unique<PlayerCore>(criaFormas);
}

Program::~Program() = default;

void Program::start(const QString& linhaComando) { core_->Form_Load(linhaComando); }

void Program::hook(QWidget* janela, std::function<bool(qint32, quint32, const QString&)> dispatcher) {
  ModKestal::Hook(janela, std::move(dispatcher));
}

}  // namespace tavelo::player
