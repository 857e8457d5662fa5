#pragma once
// Lesson text assembly: turns the rows of the lesson database into the tagged
// lesson text that the lesson programs read. The record sets are those of the
// lesson database object (script-wide sets when a script is loaded, one-lesson
// sets otherwise); this class keeps no state of its own and leaves the sets'
// positions where its work ends.
//
// Text layout: "(" rows "," columns ")" (no blank), one record per sub-piece
// (its 10 columns, figure file, sound file, animation text and, from the
// script-wide set, the script code, joined by "<SPÇ>" and closed by "<PÇ>"),
// "<VAA>", "(" modes ")", one TAB-joined record per mode closed by "<MD>",
// "<VOA>" and, when the lesson's kind has k commands, "(" k ")", the option
// records closed by "<OP>", "<VCM>" and the k command records closed by "<CM>".
//
// A text is never made from a set that could not be read: a set whose read
// failed is read again first, and when it still cannot be, the text is the
// empty one (no lesson text is empty), which callers never send.
#include <QString>
#include <QtGlobal>

namespace tavelo {
class BD;
}

namespace tavelo::manager {

struct ManagerState;

// The notice of a lesson whose text could not be made: the lesson database
// could not be read (busy, or on a folder that does not answer).
inline QString MensagemAulaNaoLida(qint32 code) {
  return QStringLiteral(
             "A aula %1 não foi enviada: o banco de aulas não pôde ser lido agora. Tente de novo em seguida.")
      .arg(code);
}

class LessonTextBuilder {
 public:
  LessonTextBuilder(BD& aulas, ManagerState& state) : bd_(aulas), st_(state) {}

  // The text of lesson code as the script walk sends it: from the loaded
  // script's sets when they hold the lesson, else read for that lesson alone;
  // in authoring mode always read afresh (PecasAulaRoteiro). Empty when a set
  // it reads could not be read.
  QString TextoAulaBanco(qint32 code);
  // The text read afresh from the tables, with figure, sound and animation
  // looked up per sub-piece. A lesson without sub-pieces starts with its code
  // and "<CODAULA>(0,0)". Empty when a set it reads could not be read.
  QString PecasAulaRoteiro(qint32 code);
  // "(" n ")" and the lesson's mode records.
  QString ModosAulaBanco(qint32 code);
  // "(" k ")", option records, "<VCM>", command records; empty when the
  // lesson's kind has no commands or is unknown.
  QString OpcoesAulaBanco(qint32 code);
  // Reopens "RSPeca" with the lesson's sub-pieces; makes sure "RSSubM" holds
  // the lesson's modes and that "RSOpcao" and "RSAni" exist.
  void AbrePecasAula(qint32 code);

 private:
  // The set can be read (read again when its last read failed); otherwise the
  // text being made is refused.
  bool readable(const QString& alias);
  // The text made, or the empty text when a set it read could not be read.
  QString made(const QString& text) const { return failed_ ? QString() : text; }
  bool finds(const QString& field, qint32 value, const QString& alias);
  // The set to read the lesson from: main when it holds the lesson (opened
  // with query for the lesson when missing), else aux opened for the lesson.
  QString setOfLesson(const QString& main, const QString& aux, const QString& query, qint32 code);
  // The set stands on a row of the lesson.
  bool onLesson(const QString& set, qint32 code);
  QString lookUp(const QString& field, qint32 value, const QString& alias, const QString& result);
  qint32 intField(const QString& field, const QString& alias);

  BD& bd_;
  ManagerState& st_;
  bool failed_ = false;  // a set the text being made reads could not be read
};

}  // namespace tavelo::manager
