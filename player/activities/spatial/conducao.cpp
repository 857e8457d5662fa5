/*
 * Turns key codes and stick events into the pending step kept in Direcao, which a form's timer
 * later takes, and turns a digit key into the number of a piece.
 */
#include "player/activities/spatial/conducao.h"

#include "player/activities/spatial/keypad.h"

namespace tavelo::player::spatial {

int Conducao::tecla(int codigo, int pecas) {
  const int d = direcaoDaTecla(codigo);
  if (d != 0) {
    Direcao = d;
    return 0;
  }
  // Only digits 1 to 6 choose a piece. With pecas 2, the key "3" gives 0.
  if (codigo < '1' || codigo > '6') return 0;
  const int k = codigo - '0';
  return k <= pecas ? k : 0;
}

void Conducao::estadoDoJoystick(int codigo) { Joystick_Ativo = joystickAtivo(codigo); }

void Conducao::eixosDoJoystick(int x, int y) {
  if (!Joystick_Ativo) return;
  const int d = direcaoDoJoystick(x, y);
  if (d != 5) Direcao = d;
}

}  // namespace tavelo::player::spatial
