#include "player/core/player_core.h"

namespace tavelo::player {
namespace {
PlayerWindowsFactory fabricaJanelas = nullptr;
}  // namespace

void setPlayerWindowsFactory(PlayerWindowsFactory fabrica) { fabricaJanelas = fabrica; }
PlayerWindowsFactory playerWindowsFactory() { return fabricaJanelas; }

PlayerCore::PlayerCore(const CriaFormas& criaFormas) {
  if (!fabricaJanelas) qFatal("The player core runs with its forms' windows, and none are linked in.");
  // The program's events, boxes and dialogs go through the core's gate.
  HandlerGate::setProgram(&gate_);
  janelas_ = fabricaJanelas(*this);
  if (criaFormas) formas_ = criaFormas(*this, *this);
}

PlayerCore::~PlayerCore() {
  // The forms and the panel lean on the core: they go before the rest of it,
  // and the start-up window stops taking messages first.
  janelas_->closing();
  formas_.reset();
  janelas_.reset();
}

void PlayerCore::Imprime_Atividade() { janelas_->Imprime_Atividade(); }

bool PlayerCore::Captura_Tela() { return janelas_->Captura_Tela(); }

}  // namespace tavelo::player
