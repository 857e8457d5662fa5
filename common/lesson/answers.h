#pragma once
// Counting a logged run's answers (LG_Resp) for the performance sheets, charts
// and gauges of the block runner and the lesson runner; and, for both hubs,
// which answers of the player's reports are new and which lesson they answer.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>
#include <QtGlobal>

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
  // count; "" when it brings no answer that was not taken before. A text
  // whose records were all taken still brings an extra result that is not
  // empty and not the one taken last (the activity's final result): then
  // what follows its records.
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
  QString extra_;           // the activity's extra result of the last text taken
  QString entry_;           // the lesson's text as last collected
  bool continues_ = false;  // the last text taken went on from the lesson's answers
};

// The lessons a hub sends the lesson programs, and which of them each
// program's message answers. A program says it is ready with a lesson (2123)
// once it has let the one before go, and it reports what that one's pupil
// answered before it does; so a message of a program belongs to the lesson
// that program had last said it was ready with when the message arrived,
// whatever the hub sent it or another program meanwhile and however late the
// hub gets to handle it. Each program is known by its window (the one the
// lesson went to, from which it speaks): another program's ready ends none of
// its lessons. A hub reads the lesson at the message's arrival (shown) and
// hands it to the handling, which takes the report's answers for that lesson;
// a report of a lesson that a later one, to any program, has replaced since
// (replaced) no longer moves the walk: the teacher's choice came first.
class HubLessons {
 public:
  // A lesson goes to the program of that window now: its number (the first is 1).
  int sending(qint32 janela);
  // The program did not take lesson n: it goes on with what it shows.
  void refused(int n);
  // The program of that window is ready with the last lesson it took.
  void ready(qint32 janela);
  // The lesson the program of that window shows now; 0 before it took one from this hub.
  int shown(qint32 janela) const;
  // The window lesson n went to.
  qint32 window(int n) const { return windows_.value(n); }
  // The program of that window says it did not take the oldest lesson it was
  // sent and has not taken yet (its author kept his edited screen): it goes
  // on with what it shows.
  void notTaken(qint32 janela);
  // The lesson the program of that window shows once it has taken what it
  // was sent: the last one it did not refuse, else the one it shows (0: none
  // from this hub).
  int latestOf(qint32 janela) const;
  // A lesson sent after lesson n, to any program, has been taken.
  bool replaced(int n) const { return latest() > n; }
  // The answers of lesson n as its texts brought them.
  LessonAnswers& answers(int n);

 private:
  struct Program {
    int shown = 0;
    QList<int> pending;  // taken by the program, not ready yet
    // Taken before the program's last ready and counted as gone through by
    // it, though the program has not said so of each yet; and the lesson
    // that ready was surely for.
    QList<int> ahead;
    int readied = 0;
  };
  int latest() const;

  // How many of the last lessons sent are kept.
  static constexpr int kKept = 64;
  int sent_ = 0;
  QMap<qint32, Program> programs_;
  QMap<int, qint32> windows_;
  QMap<int, LessonAnswers> answers_;
};

}  // namespace tavelo
