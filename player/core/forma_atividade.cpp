#include <QCloseEvent>
#include <QKeyEvent>

#include "player/core/activity_contract.h"
#include "player/core/panel/teclas.h"

namespace tavelo::player {

FormaAtividade::FormaAtividade(ContratoAtividade& nucleo, QWidget* parent) : QWidget(parent), nucleo_(nucleo) {}

bool FormaAtividade::Form_Load() {
  nucleo_.defineAtividadeCarregada(tipo());
  if (topo()) nucleo_.Sempre_Visivel(this);
  // The form lies below the control panel, so the panel never hides the activity.
  move(nucleo_.posicaoAtividade());
  preparaCarga();
  carregado_ = true;
  return Inicia_Atividade();
}

void FormaAtividade::Form_Unload() {
  if (!carregado_) return;
  carregado_ = false;
  hide();
  descarrega();
}

void FormaAtividade::Form_KeyDown(int& codigo) {
  nucleo_.Teclas_Globais(codigo);
  if (codigo == 0 || nucleo_.estado().Ocupado || !carregado_) return;
  teclaPropria(codigo);
}

void FormaAtividade::keyPressEvent(QKeyEvent* event) {
  int codigo = codigoTecla(event->key());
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
