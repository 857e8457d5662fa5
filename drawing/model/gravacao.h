#pragma once
// Writing drawings back: the header row of a pupil's drawing in CADASTROS.MDB.
#include <QString>

#include "drawing/model/bancos.h"
#include "drawing/model/desenho.h"

namespace tavelo::drawing {

// What a pupil drawing's new header row takes from the editor's state.
struct OrigemDesenho {
  qint32 aulaBase = 0;        // the lesson the drawing was made from
  bool marcasAtivas = false;  // the drawer letter is written only with marks on
  QString gaveta;
};

// The header row of a pupil's drawing. An existing drawing (novo false) gets
// today's date; a new one gets a row whose key becomes `codigo`. False when
// the row could not be found or written.
bool Grava_Cabecalho_Desenho(float& codigo, qint32 aluno, float classe, const QString& nome, bool novo,
                             const Desenho& d, const OrigemDesenho& origem, BancosDesenho& b);

}  // namespace tavelo::drawing
