#include "player/core/player_core.h"

#include "common/transport/mod_kestal.h"
#include "player/forms/panel/ctr.h"
#include "player/forms/print/impressao.h"
#include "player/forms/startup/finicial.h"

namespace tavelo::player {

PlayerCore::PlayerCore(const CriaFormas& criaFormas) : inicial_(std::make_unique<FInicial>(*this)) {
  if (criaFormas) formas_ = criaFormas(*this);
}

PlayerCore::~PlayerCore() {
  // The forms and the panel lean on the core: they go before the rest of it,
  // and the start-up window stops taking messages first.
  if (ModKestal::hookedWindow() != 0 && ModKestal::widgetOf(ModKestal::hookedWindow()) == inicial_.get())
    ModKestal::Unhook();
  impressao_.reset();
  formas_.reset();
  ctr_.reset();
  barra_.reset();
}

Ctr& PlayerCore::panel() {
  if (!ctr_) ctr_ = std::make_unique<Ctr>(*this);
  return *ctr_;
}

LessonPrint& PlayerCore::lessonPrint() {
  if (!impressao_) impressao_ = std::make_unique<LessonPrint>(*this);
  return *impressao_;
}

void PlayerCore::Imprime_Atividade() { lessonPrint().Imprime_Atividade(); }

bool PlayerCore::Captura_Tela() { return lessonPrint().Captura_Tela(n_.Hwnd_Atividade); }

C_P_Bar& PlayerCore::timeBar() {
  if (!barra_) barra_ = std::make_unique<C_P_Bar>();
  return *barra_;
}

}  // namespace tavelo::player
