#pragma once
// Where the item buttons of a list stand, in twips: rows of buttons from the
// top left corner of the picture area, as many to a row as the window's width
// gives.
#include <QPoint>

namespace tavelo::lessons {

inline constexpr int kLadoBotao = 1215;     // Botao(0) is 1215 x 1215 twips
inline constexpr int kEsquerdaGrade = 500;  // the first button's left
inline constexpr int kTopoGrade = 600;      // the first button's top
inline constexpr int kFolgaHorizontal = 600;
inline constexpr int kFolgaVertical = 400;

// Buttons to a row for a window of that width: width / (button + gap) - 1 to the
// nearest whole number (a half to the even neighbour); never below 1.
int colunasGrade(int larguraJanela, int larguraBotao = kLadoBotao);

// The top left corner of button k (0-based) with that many buttons to a row.
QPoint posicaoBotao(int k, int colunas, int ladoBotao = kLadoBotao);

}  // namespace tavelo::lessons
