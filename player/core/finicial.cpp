/*
 * Sets up the hidden start-up window and connects the core to its services. Form_Load checks the
 * sound card, installs the services and registers this window as the start-up window. It then
 * hooks the window to TrataWM_COPYDATA only when the command line holds "/HOOK:". Its key presses
 * go straight to the global keys.
 */
#include "player/core/finicial.h"

#include <QKeyEvent>

#include "common/transport/mod_kestal.h"
#include "player/core/aula.h"
#include "player/core/ctr.h"
#include "player/core/services/contexto.h"
#include "player/core/teclas.h"

namespace tavelo::player {

FInicial::FInicial() {
  setObjectName(QStringLiteral("FInicial"));
  setWindowTitle(caption::Player);
}

void FInicial::Form_Load(const QString& linhaComando) {
  Nucleo& n = nucleo();
  n.Placa_Som = n.Configuracao.VerificarPlacaSom();
  instalaServicos();
  defineJanelaInicial(this);
  // The line is upper-cased first, so "/hook:" matches too; without the item the window is not
  // hooked.
  if (linhaComando.toUpper().contains(QLatin1String("/HOOK:"))) {
    n.Com_Gancho = true;
    n.Linha_Comando = linhaComando;
    ModKestal::Hook(this, &TrataWM_COPYDATA);
  }
  hide();
}

void FInicial::keyPressEvent(QKeyEvent* event) {
  int codigo = codigoTecla(event->key());
  Teclas_Globais(codigo);
}

void instalaServicos() {
  ContextoServicos& c = contextoServicos();
  c.nucleo = &nucleo();
  c.Grava_Marca = [](int codigo, const QString& texto) { Grava_Marca(codigo, texto); };
  c.Interrompe_Aula = [] { Interrompe_Aula(); };
  c.Nome_Video = [](const QString& nome) { return nucleo().Configuracao.N_Video(nome); };
  c.Painel = []() -> QWidget* { return &Ctr::instance(); };
  // Player 2 reads the Rec2 row and any other number reads Rec; an index outside the row gives
  // null.
  c.Imagem_Recompensa = [](int jogador, int k) -> QLabel* {
    const QVector<QLabel*>& linha = jogador == 2 ? Ctr::instance().Rec2 : Ctr::instance().Rec;
    return k >= 0 && k < linha.size() ? linha[k] : nullptr;
  };
}

}  // namespace tavelo::player
