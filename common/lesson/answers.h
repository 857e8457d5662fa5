#pragma once
// Counting a logged run's answers (LG_Resp) for the performance sheets, charts
// and gauges of the block runner and the lesson runner.
#include <QString>
#include <QStringView>

namespace tavelo {

struct AnswerCounts {
  int right = 0;
  int wrong = 0;
};

// The answers are what follows the first "<rot>" of the text (a block runner's
// row: discipline, "<disc>", script, "<rot>", answers), or the whole text when
// it holds none (the script manager's rows). They are the collected answer
// texts, each ended by ":"; of each only its leading records count, a record
// being the seconds (a whole number), ",A" (right) or ",E" (wrong), with two
// players "," and the pupil's name, then ";". A letter A or E in the
// activity's extra text, a name or anywhere else counts nothing.
AnswerCounts countAnswers(const QString& lgResp);

// The length of the records at the start of one answer text (as the player
// sends it); 0 when it starts with none.
qsizetype leadingRecords(QStringView text);

// The answers of the lesson the player shows, as a hub receives them. Every
// text the player sends with next, previous, end and result (2069, 2070,
// 2071, 2111) holds all the answers of its lesson so far: a restart reports
// them, and the lesson's end brings them again with those given since. The
// hub takes from each text only what no earlier text of the lesson brought,
// so that every answer is logged once, and under the pupil who gave it when
// the pupil changes between a restart and the end.
class LessonAnswers {
 public:
  // A lesson reached the player: its answers start from none.
  void newLesson();
  // What of `text` was not taken yet: the whole text when nothing of the
  // lesson was taken or it does not go on from what was (another lesson);
  // else its records past those taken, with its extra text and reward
  // count; "" when it brings no answer that was not taken before.
  QString take(const QString& text);
  // Adds what take() just gave to a hub's collected texts (each followed by
  // ":"): new answers of the lesson whose text is still the last collected
  // join that text, so that a lesson stays one text of its row; otherwise
  // they start a text of their own (another lesson, or the same lesson's
  // answers after the earlier ones went to another pupil's row).
  void append(QString& collected, const QString& fresh);

 private:
  QString records_;         // the leading records of the last text taken
  QString last_;            // the last text taken
  QString entry_;           // the lesson's text as last collected
  bool continues_ = false;  // the last text taken went on from the lesson's answers
};

}  // namespace tavelo
