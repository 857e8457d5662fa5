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
#include <QString>
#include <QtGlobal>

namespace tavelo {
class BD;
}

namespace tavelo::manager {

struct ManagerState;

class LessonTextBuilder {
 public:
  LessonTextBuilder(BD& aulas, ManagerState& state) : bd_(aulas), st_(state) {}

  // The text of lesson code as the script walk sends it: from the loaded
  // script's sets when they hold the lesson, else read for that lesson alone;
  // in authoring mode always read afresh (PecasAulaRoteiro).
  QString TextoAulaBanco(qint32 code);
  // The text read afresh from the tables, with figure, sound and animation
  // looked up per sub-piece. A lesson without sub-pieces starts with its code
  // and "<CODAULA>(0,0)".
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
};

}  // namespace tavelo::manager
