#pragma once
// The calculator's picture buttons, drawn by code: the worksheet and the
// calculator (the two faces of the display toggle), the games "?", the extra
// material, the tape's eraser and the scratch sheet.
#include <QIcon>

namespace tavelo::calc {

enum class Icone { Planilha, Calculadora, Jogos, Material, Apagar, Rascunho };
QIcon icone(Icone qual);

}  // namespace tavelo::calc
