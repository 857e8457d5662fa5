#pragma once
// The two loaders of the in-memory drawing: a drawing lesson of Zudozir.MDB
// and a pupil's drawing of CADASTROS.MDB (whose activity/mode pairs, stamps
// and colour-button pictures are those of the lesson it was made from).
//
// A code that no row holds leaves the header cleared (keeping the background
// colour), the pairs unchanged and the objects, stamps and pictures empty.
#include "drawing/core/model/bancos.h"
#include "drawing/core/model/desenho.h"

namespace tavelo::drawing {

// Loads lesson `codigo`; 0 loads the first lesson in table order and writes
// its code back.
void Carrega_Aula(float& codigo, Desenho& d, BancosDesenho& b);

// Loads the pupil's drawing `codigo`; the pupil's sets must be open.
void Carrega_Desenho(float& codigo, Desenho& d, BancosDesenho& b);

}  // namespace tavelo::drawing
