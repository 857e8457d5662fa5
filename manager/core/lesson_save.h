#pragma once
// Storing a lesson sent back edited (2119) by the grid exercises and the
// calculator: the text is read with the manager's own reader, checked, and
// written into the lesson's rows (modes into SM_SubModos, options into
// OA_OpcoesDeAula, sub-pieces into SP_SubPecas) in one transaction.
//
// One rule for several machines on one installation, whole lesson against
// whole lesson: the text carries the revision its author was given
// (lesson::RevisaoTexto, written by lesson_text.h into the texts handed out
// to be edited) and names the editing. When the lesson stored now is still
// at that revision, its last save was this same editing's, or a save of this
// editing found it stored as its text said (the editing has seen it), the
// save stores the author's lesson. A save whose rows are stored already
// writes nothing and keeps the revision.
// Otherwise another machine saved it since (or the text came with no
// revision, so nobody can tell): where the stored lesson differs from the
// author's, the author is asked once, naming what differs: "Sim" stores the
// author's lesson over it, "Não" stores nothing and the lesson is reopened
// for the author as stored now. A save that stores gives the lesson a new
// revision and records the editing that made it, so that its author's next
// save is his own again (and nobody else's: a revision is never drawn twice).
// A save answered true has stored exactly what its author's text says.
//
// What a text says of a row, as the manager has always read it: pieces and
// modes are matched by their numbers, options by their command (an option is
// the row of its command, never the row at its position); a piece whose first
// part is marked new is removed and the pieces after it move up; a slot the
// text leaves empty where the lesson has no row adds none; rows beyond the
// text's bounds stay, but over another machine's save, where they are that
// machine's and the author's lesson replaces the whole one. A place stored in several rows ends with one, the
// author's: the others were shown to nobody.
//
// All or nothing: a text outside the reader's limits, or whose code names no
// lesson, writes nothing; a read or a write that fails rolls the whole save
// back. A refused save is answered false to its sender and its reason is
// shown to the teacher (a notice, which holds no other program while the
// sender waits) and left in the lesson database object's log text. Media that
// cannot be found by code or by file name are reported by the log lines of
// the original wording, and the save goes on.
//
// The save runs no event loop but its question's box, which it shows with no
// transaction open; messages that come while the box is up wait for it. The
// lesson is read again after the answer: should another machine have saved
// it meanwhile, the author is asked about that lesson instead.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "common/db/leitura.h"
#include "manager/core/lesson_rows.h"

namespace tavelo {
class BD;
}

namespace tavelo::manager {

struct EstruturaAula;

// What became of a save.
struct Gravacao {
  enum Resultado {
    Gravada,   // stored: the sender is answered true
    Recusada,  // not stored, and the teacher told why
    Reabrir,   // not stored: the author keeps what another machine stored, reopened for him
  };
  Resultado resultado = Recusada;
  qint32 code = 0;
  qint64 edicao = 0;  // the editing the text came from (0: a text without a revision)
};

class LessonSave {
 public:
  explicit LessonSave(BD& aulas) : bd_(aulas) {}

  // Reads and stores one 2119 text.
  Gravacao GravaTexto(const QString& texto);
  // Writes the lesson into lesson code's rows.
  Gravacao GravaEstruturaAula(qint32 code, const EstruturaAula& aula);

  // The question asked when the lesson stored differs from the author's and
  // may hold another save (conhecida: the text said which revision its author
  // was given, and another save came since; maquina: the machine whose
  // manager stored that save, empty when another program wrote the rows).
  static QString perguntaConflito(qint32 code, bool conhecida, const QStringList& diferencas,
                                  const QString& maquina = QString());

 private:
  // Says why a text was not stored: the log line and the teacher's notice.
  void recusa(qint32 code, const QString& motivo);
  // Checks the text; fills aula when it is accepted.
  bool confere(const QString& texto, qint32 code, EstruturaAula& aula, QString& motivo);

  BD& bd_;
};

}  // namespace tavelo::manager
