#pragma once
// Steering input shared by the steering game and the path: a pending step is a
// direction in the layout of the numeric keypad (7 8 9 above, 4 5 6 in the
// middle, 1 2 3 below; 5 and 0 are no step).
namespace tavelo::player::spatial {

// The direction of a steering key (arrows, Page Up/Down, Home, End); 0 for other keys.
inline int direcaoDaTecla(int codigo) {
  switch (codigo) {
    case 33: return 9;  // Page Up
    case 34: return 3;  // Page Down
    case 35: return 1;  // End
    case 36: return 7;  // Home
    case 37: return 4;  // Left
    case 38: return 8;  // Up
    case 39: return 6;  // Right
    case 40: return 2;  // Down
    default: return 0;
  }
}

// The direction of the stick's axes (0..65535, small x left, small y up); 5 when centred.
inline int direcaoDoJoystick(int x, int y) {
  const int coluna = x < 20000 ? 0 : (x < 45000 ? 1 : 2);
  const int linha = y < 20000 ? 2 : (y < 45000 ? 1 : 0);
  return linha * 3 + coluna + 1;
}

// Whether a state code of the stick lets it steer (all but 1, 3 and 4).
inline bool joystickAtivo(int codigo) { return codigo != 1 && codigo != 3 && codigo != 4; }

// One step of a direction, -1, 0 or 1 on each axis (y down); none for 5 and
// anything else. Each form scales it to its own units.
struct Deslocamento {
  int dx = 0;
  int dy = 0;
  bool nenhum() const { return dx == 0 && dy == 0; }
};
inline Deslocamento deslocamentoDaDirecao(int direcao) {
  switch (direcao) {
    case 1: return {-1, 1};
    case 2: return {0, 1};
    case 3: return {1, 1};
    case 4: return {-1, 0};
    case 6: return {1, 0};
    case 7: return {-1, -1};
    case 8: return {0, -1};
    case 9: return {1, -1};
    default: return {};
  }
}

}  // namespace tavelo::player::spatial
