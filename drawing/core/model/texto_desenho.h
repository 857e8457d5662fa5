#pragma once
// The drawing text ("TextoDesenho"), the whole content of a ".vdx" file: the
// activity and mode, the header, every object, the stamps and, after them, the
// colour-button pictures, each value closed by a tag ("<A>", "<M>", "<D>",
// "<DS>", "<O>", "<OB>", "<CR>", "<C>", "<IC>").
//
// What callers may rely on:
// - The writer always writes activity 2 and mode 1, and numbers with "." as the
//   decimal mark; it leaves tag strings out of text values, so that what it
//   writes reads back the same.
// - The pictures follow the last stamp's "<CR>": a reader that knows only the
//   stamps reads such a text as before; a text without them (an older one)
//   is a drawing without pictures.
// - The reader never fails: missing tags leave values empty or 0; numbers take
//   "." or "," as the decimal mark; the empty place of a deleted object is
//   skipped; at most kMaxObjetos objects are kept.
#include <QString>

#include "drawing/core/model/desenho.h"

namespace tavelo::drawing {

inline constexpr int kMaxObjetos = 200;

// The text of the drawing's header, objects, stamps and colour-button pictures.
QString Monta_Texto_Desenho(const Desenho& d);

// Replaces the activity/mode pairs, header, objects, stamps, colour-button
// pictures and palette of the drawing, and sets Atividade and ModoAtual. Answers how many objects beyond
// kMaxObjetos were left out.
int Le_Texto_Desenho(const QString& texto, Desenho& d);

// A number of the drawing text or of a detail: blanks skipped, a sign, "." or
// "," as the decimal mark, reading stops at the first other character; 0
// without a number.
double numeroDesenho(const QString& texto);

}  // namespace tavelo::drawing
