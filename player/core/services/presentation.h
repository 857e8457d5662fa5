#pragma once
// Piece presentation and animation scripts (PlayerServices: Mostra_Figura,
// Apresenta_Peca, Apresenta_Peca2, Mostra_Texto_Peca). A piece's text goes into a text
// box, its sound plays, its video opens and its figure shows on the form's
// stage image, as a still picture or as an animation script:
//
//   [ "(" initial ")" ] step { "-" step } [ "(" time "/" final "/" repeats ")" ]
//   step = name [ "&" x "/" y ]      x, y in 0..99 of the stage, y from the bottom
//
// Steps without a point show their figure on the stage image; steps with one
// show it on the moving image, centred on the point. time is the pause after
// each step (0.25 s when empty; "," or "." as decimal mark), final the figure
// left on the stage at the end (the initial one when empty), repeats the number
// of passes (a playing sound adds one more unless it is negative).
//
// Presentation modes: 1 shows the initial figure only, 2 plays the script and
// shows the final figure, 3 shows the final figure only; a script whose time is
// 0 turns mode 2 into 3. A script runs inside the call while events go on; it
// stops early when its images are destroyed or Para_Animacoes is called (the
// page changed).
#include <QString>
#include <QStringList>

namespace tavelo::player {

// A script read into its parts.
struct RoteiroAnimacao {
  QString inicial;
  QStringList passos;  // "name" or "name&x/y"
  double tempo = 0.25;
  bool tempoDado = false;
  QString final;
  int repeticoes = 0;  // absolute value
  bool sinal = true;   // repeats not negative: a playing sound may add a pass
};

// Reads a figure text as a script (before the mode's adjustments).
RoteiroAnimacao Le_Roteiro(const QString& figura);

}  // namespace tavelo::player
