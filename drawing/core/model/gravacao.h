#pragma once
// Writing drawings back: a lesson into Zudozir.MDB (Grava_Aula), a pupil's
// drawing into CADASTROS.MDB (Grava_Drawing's header row Grava_Cabecalho_Desenho,
// and Grava_Desenho). Each save is one transaction: a save that fails halfway
// (no header row, a refused write, a read that failed) is rolled back, so the
// database is as it was, and the user is told why.
//
// A save over a stored drawing writes only the drawing it came from (the
// rows the drawing in memory was read from or last stored to, Desenho::guardado):
// any other is refused, said. When another machine stored that drawing since,
// the author is asked once for the whole drawing, naming what that machine
// changed: "Sim" stores the drawing on the screen over it, "Não" stores
// nothing and asks the caller to reopen the drawing as stored (reabrir). A
// change made while the question waits is asked about in its turn. Once
// stored, the drawing remembers the rows it wrote.
#include <QString>

#include "drawing/core/model/bancos.h"
#include "drawing/core/model/desenho.h"

namespace tavelo::drawing {

// What a pupil drawing's new header row takes from the editor's state.
struct OrigemDesenho {
  qint32 aulaBase = 0;        // the lesson the drawing was made from
  bool marcasAtivas = false;  // the drawer letter is written only with marks on
  QString gaveta;
};

// The header row of a pupil's drawing. An existing drawing (novo false) gets
// today's date; a new one gets a row whose key becomes `codigo`, filed under
// the class given when the register has it, else the pupil's own class. False
// when the row could not be found or written, or the register could not be
// read (its message in falhaLeitura, to be told once the save has ended).
bool Grava_Cabecalho_Desenho(float& codigo, qint32 aluno, float classe, const QString& nome, bool novo,
                             const Desenho& d, const OrigemDesenho& origem, BancosDesenho& b,
                             QString* falhaLeitura = nullptr);

// Stores the lesson being authored: its objects, one activity/mode pair, its
// stamps and colour-button pictures, and its header row. False (rolled back,
// the reason shown) when it could not.
bool Grava_Aula(float codigo, Desenho& d, BancosDesenho& b, bool* reabrir = nullptr);

// Why a drawing of this pupil cannot be stored now (no pupil, the pupil's
// drawings not open, a pupil the register does not hold, a register that
// could not be read); empty when it can. semDestino, when given, tells
// whether the drawing has nowhere to go: no pupil, or one the register does
// not hold (deleted meanwhile), so that no later save could store it.
QString Motivo_Sem_Desenho(qint32 aluno, BancosDesenho& b, bool* semDestino = nullptr);

// Stores a pupil's drawing: a new header row (novo) whose key becomes codigo,
// or the existing one, and its objects. Nothing is written, and the user is
// told why, without a pupil whose sets are open (Motivo_Sem_Desenho), with an
// empty name ("Nome da aula não pode ser vazio!"), for an existing drawing
// that is not there, or when the database refuses a write (its own report).
// False when nothing was stored.
bool Grava_Desenho(float& codigo, const QString& nome, qint32 aluno, float classe, bool novo, Desenho& d,
                   const OrigemDesenho& origem, BancosDesenho& b, bool* reabrir = nullptr);

}  // namespace tavelo::drawing
