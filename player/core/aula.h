#pragma once
// The core's own routines (beside the contract that forms include): the lesson
// start, activity loading and unloading, modes, navigation and the messages to
// and from the hub.
#include <QString>
#include <QWidget>

#include <functional>

#include "player/core/activity_contract.h"

namespace tavelo::player {

// The form of a kind received after "<TA>" (in capitals), or null when the
// kind has no form. Installed by the program from the central list of kinds.
using FabricaAtividade = std::function<FormaAtividade*(const QString& tipoMaiusculo)>;
void defineFabricaAtividades(FabricaAtividade fabrica);

// The form of a stored kind string ("ATENÇÃO", "QUEBRA" ...), or null.
using FormaPorTipo = std::function<FormaAtividade*(const QString& tipoCarregado)>;
void defineFormaPorTipo(FormaPorTipo busca);

// The start-up window (FInicial): the hooked window whose handle goes with the
// player's messages.
void defineJanelaInicial(QWidget* janela);
QWidget* janelaInicial();

void Inicia_Aula();
void Carrega_Atividade();
void Descarrega_Atividade();
void Reinicia_Atividade();
void Monta_Lista_Modos();
void Prepara_Modos();
void Aplica_Modo(int submodo);
void Conclui_Aula();
void Tempo_Esgotado();
void Limpa_Recompensas2();
void Destaca_Jogador();

void Proxima_Aula();
// Counts a request for the next lesson (Proximo_Passo looks at it).
void contaPedidoProxima();
void Aula_Anterior();
void Envia_Resultado();
QString Monta_Resultado();

// The dispatcher of the start-up window.
bool TrataWM_COPYDATA(qint32 wParam, quint32 code, const QString& text);
void Monta_Jogos(const QString& texto);

}  // namespace tavelo::player
