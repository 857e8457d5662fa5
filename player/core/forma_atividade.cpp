#include <QCloseEvent>
#include <QKeyEvent>

#include "player/core/activity_contract.h"
#include "player/core/panel/teclas.h"

namespace tavelo::player {

FormaAtividade::FormaAtividade(ActivityContract& core, QWidget* parent) : QWidget(parent), core_(core) {}

bool FormaAtividade::Form_Load() {
  core_.setLoadedKind(kind());
  if (staysOnTop()) core_.Sempre_Visivel(this);
  // The form lies below the control panel, so the panel never hides the activity.
  move(core_.activityPosition());
  prepareLoad();
  carregado_ = true;
  return Inicia_Atividade();
}

void FormaAtividade::Form_Unload() {
  if (!carregado_) return;
  carregado_ = false;
  hide();
  resetControls();
}

void FormaAtividade::Form_KeyDown(int& codigo) {
  core_.Teclas_Globais(codigo);
  if (codigo == 0 || core_.state().Ocupado || !carregado_) return;
  ownKey(codigo);
}

void FormaAtividade::keyPressEvent(QKeyEvent* event) {
  int codigo = keyCode(event->key());
  if (codigo == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  Form_KeyDown(codigo);
}

void FormaAtividade::closeEvent(QCloseEvent* event) {
  // Forms never unload themselves: only the core hides them.
  event->ignore();
}

}  // namespace tavelo::player
