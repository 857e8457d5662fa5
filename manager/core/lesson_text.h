#pragma once
// Lesson text assembly: turns the rows of the lesson database into the tagged
// lesson text that the lesson programs read. Every text is read from the
// tables when it is built (lesson_rows.h), so that it carries what is stored
// then, also what another machine of the installation stored since this
// manager started; nothing is served from rows read earlier.
//
// Text layout: "(" rows "," columns ")" (no blank), one record per sub-piece
// (its 10 columns, figure file, sound file and animation text, joined by
// "<SPÇ>" and closed by "<PÇ>"), "<VAA>", "(" modes ")", one TAB-joined record
// per mode closed by "<MD>", "<VOA>" and, when the lesson's kind has k
// commands, "(" k ")", the option records closed by "<OP>", "<VCM>" and the k
// command records closed by "<CM>".
//
// A text whose rows could not be read is no text: the read's failure is
// answered instead, and callers never send anything in its place.
//
// A text handed out to be edited (the lesson editor's request, a lesson of
// the authoring walk) carries, between "<VETPECA>" and "<VAA>", the revision
// its rows were read at and a new editing's number (lesson::RevisaoTexto):
// the author's program sends them back with the lesson, and the save tells by
// them whether another machine saved the lesson since (lesson_save.h). Texts
// for pupils and the chooser carry none: no save is made of them.
#include <QString>
#include <QtGlobal>

#include "common/db/leitura.h"
#include "manager/core/lesson_rows.h"

namespace tavelo {
class BD;
}

namespace tavelo::manager {

struct ManagerState;

// The notice of a lesson whose text could not be made: the lesson database
// could not be read (busy, or on a folder that does not answer).
QString MensagemAulaNaoLida(qint32 code, const db::Fault& falha);

// The notice of a lesson whose text is longer than one message carries (its
// size in the message's bytes): it is not sent, to a lesson program or to the
// lesson editor alike.
QString MensagemAulaGrandeDemais(qint32 code, const QString& nome, qsizetype tamanho);
// The text's size in the message's bytes when it is too long for one; 0 when it fits.
qsizetype TamanhoAlemDaMensagem(const QString& texto);

class LessonTextBuilder {
 public:
  LessonTextBuilder(BD& aulas, ManagerState& state) : bd_(aulas), st_(state) {}

  // The text of lesson code as the script walk sends it; in authoring mode
  // the text of an editing (LeTextoEdicao).
  db::Lido<QString> LeTextoAula(qint32 code);
  // The authoring text: as above, but every sub-piece row of the code counts,
  // and a lesson without sub-pieces starts with its code and "<CODAULA>(0,0)".
  db::Lido<QString> LeTextoAutoria(qint32 code);
  // The authoring text handed out to be edited, with its revision; reabre
  // names the editing whose save its author gave up for this text (0: none).
  db::Lido<QString> LeTextoEdicao(qint32 code, qint64 reabre = 0);

  // The same texts, empty when the rows could not be read (for callers that
  // only build files from them).
  QString TextoAulaBanco(qint32 code);
  QString PecasAulaRoteiro(qint32 code);

 private:
  // With edicao, the text carries its revision (see above).
  db::Lido<QString> monta(qint32 code, bool autoria, bool edicao, qint64 reabre = 0);

  BD& bd_;
  ManagerState& st_;
};

}  // namespace tavelo::manager
