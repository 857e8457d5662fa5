#pragma once
// What a hub (the script manager, the block runner) does with the answers of
// the lessons it gives the player: the one home of the rule that every answer
// is filed under the lesson, script, pupil and class it was given in.
//
// By construction:
// - Each lesson the hub gives a lesson program carries its owner at that
//   moment (AnswerOwner: pupil, class, script and the hub's run of it), and
//   the window of the program it went to.
// - A message of a program is tagged when it ARRIVES (arrives): with the
//   lesson that program (the window it came from) showed then and that
//   lesson's owner then. Its handling, however late it comes, files its
//   answers under the tag, whatever the hub has changed since. A program's
//   ready message (2123) ends that program's lesson before, never another's.
// - A change of pupil or class (pupilChanges) first asks the player for the
//   answers it has not reported yet: they arrive inside the ask and are tagged
//   with the old owner; from then on the lessons the player shows or will show
//   are the new pupil's. When the player could not be asked, the lesson it
//   shows keeps its own owner.
// - The collected answers (the hub's own text: each lesson's text followed by
//   ":") are one owner's. Answers of another owner write them first, as a row
//   of their own; a lesson of a run that is over (another script started
//   since, and wrote that run's row) makes a row of its own at once.
// - A run started before its pupil was known (awaitPupil) keeps what is
//   answered in it under no pupil; the pupil it is then given (claim) takes
//   the whole run, from its start.
// - Rows go to the suite's one writer (AnswerLogWriter): none without a pupil.
#include <QMap>
#include <QString>
#include <QtGlobal>

#include <functional>

#include "common/lesson/answers.h"

namespace tavelo {

class AnswerLogWriter;

// Whose the answers of a lesson are.
struct AnswerOwner {
  qint32 aluno = 0;
  qint32 classe = 0;
  qint32 roteiro = 0;
  // The hub's run of a script: each script start is one.
  int execucao = 0;
  // What the row's text starts with (the block runner's discipline and script
  // name with their tags); the manager's rows have none.
  QString cabecalho;
  bool operator==(const AnswerOwner&) const = default;
};

// A message of the player as it arrived: the lesson it answers and whose that
// lesson's answers were then.
struct ReportTag {
  int licao = 0;
  AnswerOwner dono;
};

class HubAnswers {
 public:
  // collected: the hub's collected answer texts (its state, which its reports
  // and tests read); writer: where the rows go; current: the hub's pupil,
  // class and script now (its run is this object's).
  HubAnswers(QString& collected, AnswerLogWriter& writer, std::function<AnswerOwner()> current);

  // A run without a script code makes no row (the block runner's rule).
  void setScriptRequired(bool required) { scriptRequired_ = required; }

  // --- the lessons the player is sent

  // A lesson goes now to the program of that window, its answers the current
  // owner's; its number.
  int sending(qint32 janela);
  // The player did not take lesson n.
  void refused(int n) { lessons_.refused(n); }
  // A message from the window `de` arrives (before any handling): a ready
  // message ends that program's lesson before; every message is tagged with
  // the lesson its program shows.
  ReportTag arrives(quint32 code, qint32 de);
  // The program of window `de` says it did not take the oldest lesson it was
  // sent and has not taken (MSG_AULA_NAO_TOMADA); the lesson it shows once it
  // has taken what it was sent, from which the hub's walk goes on (0: none of
  // this hub's).
  int notTaken(qint32 de) {
    lessons_.notTaken(de);
    return lessons_.latestOf(de);
  }
  // A lesson sent after lesson n, to any program, has been taken: a report
  // of n no longer moves the walk.
  bool replaced(int n) const { return lessons_.replaced(n); }
  // Whose lesson n's answers are now.
  AnswerOwner owner(int n) const;

  // --- runs, pupils and classes

  // A script starts: a run of its own. The collected answers (of the run
  // before) should have been written first.
  void newRun() { ++run_; }
  int run() const { return run_; }
  // The run just started has no pupil yet: what is answered in it is kept
  // for the pupil it will be given (claim), not dropped as nobody's.
  void awaitPupil() { awaiting_ = run_; }
  // The current run waiting for its pupil is the hub's pupil's and class's
  // now, from its start: every lesson it gave out and what was collected of
  // it. last: the run has its pupil (what is answered later under no pupil
  // is nobody's again).
  void claim(bool last);
  // The hub's pupil or class changes: askPlayer asks the player (window
  // `player`) for the answers it has not reported (true when it was asked;
  // its report comes in inside the ask), then change sets the hub's new pupil
  // and class. The lessons the programs will show are the new pupil's, and
  // the one the player shows too when it was asked; the collected answers are
  // written as their owner's row.
  void pupilChanges(qint32 player, const std::function<bool()>& askPlayer,
                    const std::function<void()>& change);

  // --- collecting and writing

  // The answers of a report that its lesson's earlier texts did not bring,
  // collected under the tag's owner (none without a pupil).
  void collect(const ReportTag& tag, const QString& text);
  // Writes the collected answers as one row of their owner (of the current
  // one when they were put there by other means) and empties them; true when
  // a row went to the writer.
  bool write();
  // The owner of the collected answers; the current one when nothing was collected.
  AnswerOwner collectedOwner() const;

 private:
  AnswerOwner now() const;
  bool writeRow(const AnswerOwner& dono, const QString& respostas);

  QString& collected_;
  AnswerLogWriter& writer_;
  std::function<AnswerOwner()> current_;
  bool scriptRequired_ = false;
  HubLessons lessons_;
  QMap<int, AnswerOwner> owners_;
  int run_ = 0;
  AnswerOwner collectedOwner_;
  bool owned_ = false;  // the collected answers came through collect()
  int awaiting_ = -1;   // the run waiting for its pupil (-1: none)
  int claimed_ = -1;    // the run last given its pupil by claim
};

}  // namespace tavelo
