/*
 * Holds the one core state for the whole program, made on the first call to nucleo(), and sets the
 * lesson fields back to their struct defaults.
 */
#include "player/core/nucleo.h"

namespace tavelo::player {

Nucleo& nucleo() {
  static Nucleo n;
  return n;
}

// Fields not named here, such as the players, rewards and directories, keep their values.
void Inicializa_Variaveis() {
  Nucleo& n = nucleo();
  n.Arq_Marcas = QStringLiteral("TESTE");
  n.Marcando = false;
  n.Lista_Modos.clear();
  n.Atividade = 0;
  n.Modo = 0;
  n.Opcoes_Modo.clear();
  n.N_Pecas = 0;
  n.Indice_Modo = 0;
  n.SubModo = 0;
  n.Respostas.clear();
  n.Resultado_Extra.clear();
  n.Tem_Video = false;
  n.Separador_Linha = QStringLiteral("\r\n");
}

}  // namespace tavelo::player
