#pragma once
// Storing a lesson sent back edited (2119) by the grid exercises and the
// calculator: the text is read with the manager's own reader, checked, and
// written into the lesson's rows (modes into SM_SubModos, options into
// OA_OpcoesDeAula, sub-pieces into SP_SubPecas) in one transaction.
//
// All or nothing: a text outside the reader's limits, or whose code names no
// lesson, writes nothing; a write refused in the middle rolls the whole save
// back and reads the written sets again. A refused save is answered false to
// its sender and its reason is shown to the teacher (a notice, which holds no
// other program while the sender waits) and left in the lesson database
// object's log text. Media that cannot be found by code or by file name are
// reported by the log lines of the original wording, and the save goes on. A
// committed save reads again the sets that hold the lesson's rows without
// having been written through, so that texts built after it (authoring and
// pupils' alike) carry what was stored.
//
// The save runs no event loop: nothing else of the manager runs inside it.
#include <QString>
#include <QtGlobal>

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

 private:
  // Says why a text was not stored: the log line and the teacher's notice.
  void recusa(qint32 code, const QString& motivo);
  bool gravaModos(qint32 code, const EstruturaAula& aula);
  bool gravaOpcoes(qint32 code, const EstruturaAula& aula);
  bool gravaPecas(qint32 code, const EstruturaAula& aula);
  // The media code a sub-piece or option gets: its code when a row has it,
  // else the row named like its file; none (with the log line) when neither.
  struct Midia;
  bool falha(const QString& set, const QString& erro);
  // Checks the text and its code; fills aula when it is accepted.
  bool confere(const QString& texto, qint32 code, EstruturaAula& aula, QString& motivo);
  // After a commit: the sets built from the lesson's rows are read again.
  void releConjuntos();

  BD& bd_;
  LessonTextBuilder& texts_;
  QString erro_;  // the first refused write of the save
};

}  // namespace tavelo::manager
