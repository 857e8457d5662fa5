#pragma once
// The two loaders of the in-memory drawing: a drawing lesson of Zudozir.MDB
// and a pupil's drawing of CADASTROS.MDB (whose activity/mode pairs, stamps
// and colour-button pictures are those of the lesson it was made from).
//
// What callers may rely on:
// - A load reads what is stored now, through the checked read: it gives the
//   drawing whole or the engine's failure, and a failed load leaves the
//   drawing in memory and the caller's code exactly as they were.
// - A code that no row holds leaves the header cleared (keeping the background
//   colour), the pairs unchanged and the objects, stamps and pictures empty.
// - A loaded drawing remembers the stored rows it came from (Desenho::guardado),
//   which the saves compare with what is stored when they write.
#include "common/db/leitura.h"
#include "drawing/core/model/bancos.h"
#include "drawing/core/model/desenho.h"

namespace tavelo::drawing {

// The names of a stored drawing's rows (Guardado::onde).
QString ondeAula(qint32 codigo);
QString ondeDesenhoAluno(qint32 codigo);

// The stored rows of lesson `codigo` (its header, pairs, objects, stamps and
// colour-button pictures) or of a pupil's drawing (its header and objects), as
// one text, and whether its header row is there; the engine's failure when
// they cannot be read.
struct Versao {
  bool existe = false;
  QString linhas;
};

// What another machine changed between two versions of one drawing's rows,
// as its author knows the parts of a drawing ("os objetos", "a atividade e o
// modo" ...); empty when they are the same.
QStringList Partes_Alteradas(const QString& antes, const QString& agora);
[[nodiscard]] db::Lido<Versao> versaoDaAula(BancosDesenho& b, qint32 codigo);
[[nodiscard]] db::Lido<Versao> versaoDoDesenho(BancosDesenho& b, qint32 codigo);

// Loads lesson `codigo`; 0 loads the first lesson in table order and writes
// its code back. The engine's failure (nothing changed) when a read failed.
[[nodiscard]] db::Fault Carrega_Aula(float& codigo, Desenho& d, BancosDesenho& b);

// Loads drawing `codigo` of the pupil whose drawings are open: true when
// loaded, false (nothing changed) when the pupil has no such drawing, the
// engine's failure (nothing changed) when a read failed.
[[nodiscard]] db::Lido<bool> Carrega_Desenho(float& codigo, Desenho& d, BancosDesenho& b);

}  // namespace tavelo::drawing
