/*
 * Builds the start-up window with the player's caption and object name. It turns every key it
 * receives into the core's key code and hands it to the core's global key handling.
 */
#include "player/forms/startup/finicial.h"

#include <QKeyEvent>

#include "common/transport/cod_mensagem.h"
#include "player/core/panel/teclas.h"
#include "player/core/player_core.h"

namespace tavelo::player {

FInicial::FInicial(PlayerCore& nucleo) : core_(nucleo) {
  setObjectName(QStringLiteral("FInicial"));
  setWindowTitle(caption::Player);
}

void FInicial::keyPressEvent(QKeyEvent* event) {
  int codigo = keyCode(event->key(), event->modifiers());
  core_.Teclas_Globais(codigo);
}

}  // namespace tavelo::player
