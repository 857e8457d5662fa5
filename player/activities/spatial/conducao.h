#pragma once
// The steering of the moving figure that the path and the steering game share:
// the keys and the stick leave a pending step (keypad layout, keypad.h) that
// the form's step timer takes; a digit key chooses one of the pieces.
namespace tavelo::player::spatial {

class Conducao {
 public:
  int Direcao = 0;              // the pending step; 0 none
  bool Joystick_Ativo = false;  // the stick is there and may steer

  // A key of play: a steering key becomes the pending step; a digit from 1 to
  // the lesson's number of pieces (at most 6) gives the piece it chooses. 0
  // when the key chooses no piece.
  int tecla(int codigo, int pecas);
  // The stick's state code (its Evento9) and its axes (Evento10): a centred
  // stick, or one that is not there, leaves the pending step as it is.
  void estadoDoJoystick(int codigo);
  void eixosDoJoystick(int x, int y);
};

}  // namespace tavelo::player::spatial
