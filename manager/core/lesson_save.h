#pragma once
// Storing a lesson sent back edited (2119) by the grid exercises and the
// calculator: the text is read with the manager's own reader, checked, and
// written into the lesson's rows (modes into SM_SubModos, options into
// OA_OpcoesDeAula, sub-pieces into SP_SubPecas) in one transaction.
//
// A save writes what its author changed, and leaves what another machine of
// the installation stored since: the text is applied to the rows its author
// was given (the base the text builder kept, lesson_text.h), which says what
// the author changed, item by item (a sub-piece, a mode or an option, each
// field of it); only those changes are written into the rows stored now.
// Where another machine changed the same field since, the author is asked
// (keep theirs, or write this one over it, or store nothing now), and nothing
// is undone without that question. A lesson this manager never gave out has
// no base: the text is taken as the whole lesson, as it always was.
//
// What a text says of a row, as the manager has always read it: pieces and
// modes are matched by their numbers, options by their command (an option is
// the row of its command, never the row at its position); a piece whose first
// part is marked new is removed and the pieces after it move up; a slot the
// text leaves empty where the lesson has no row adds none.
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
// transaction open; messages that come while the box is up wait for it.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <map>

#include "common/db/leitura.h"
#include "manager/core/lesson_rows.h"

namespace tavelo {
class BD;
}

namespace tavelo::manager {

struct EstruturaAula;
class LessonTextBuilder;

class LessonSave {
 public:
  LessonSave(BD& aulas, LessonTextBuilder& texts) : bd_(aulas), texts_(texts) {}

  // Reads and stores one 2119 text; true when it was stored.
  bool GravaTexto(const QString& texto);
  // Writes the arrays into lesson code's rows; true when committed.
  bool GravaEstruturaAula(qint32 code, const EstruturaAula& aula);

  // The question asked when another machine changed what the author changed.
  static QString perguntaConflito(qint32 code, const QStringList& itens);

 private:
  // Says why a text was not stored: the log line and the teacher's notice.
  void recusa(qint32 code, const QString& motivo);
  // Checks the text; fills aula when it is accepted.
  bool confere(const QString& texto, qint32 code, EstruturaAula& aula, QString& motivo);

  BD& bd_;
  LessonTextBuilder& texts_;
};

}  // namespace tavelo::manager
