#pragma once
// AnswerLogWriter: the one writer of the answer log, the table LG_LogAulas of
// the pupils' database, for every program that logs a pupil's answers.
//
// What callers may rely on:
// - One LogRun is one run of a script: its answers are stored as one row under
//   the pupil, class and script given with them, dated when the run ended
//   (not when the row could be written). A run is never joined to another run,
//   never written twice and never dropped.
// - A run is some pupil's only when its pupil's code is above 0: one without
//   (no pupil chosen, a negative code sent as a pupil's) is no row and is not
//   kept.
// - write() queues the run and stores every queued run, oldest first, each in
//   a transaction of its own. A store that fails (the database not open,
//   another program holding its write lock longer than lockWait, a refused
//   row) keeps the run and the ones after it queued, in order: they are tried
//   again every retryInterval from the event loop and at the next write().
//   The program never waits longer than lockWait for another one's lock.
// - A streak of failures is told once to the failure sink, when a failed try
//   finds it lasting reportAfter or more (0: at the first failure); a
//   successful store ends the streak.
// - flush(wait) tries once more, waiting up to wait for a lock: for the
//   program's end, before the database closes. What is still queued after it
//   is in pending().
// - closeOut(wait) is that last try for a program that ends: what it still
//   cannot write (the database refused or gone) is kept in a file of the
//   suite's data on this machine (keptRunsFile), each run with the database
//   it belongs to, and takeKept() queues them again at the next start of a
//   program that writes to that database, before any new run. A run is
//   taken out of the file once, by one program, only while that program can
//   write it: one the database still refuses goes back to the file at once
//   (a program that dies takes none along) and is taken again at each later
//   try; a run whose file cannot be written is said to be lost.
// - The writer adds its rows through a record set of its own ("RSLogGrava")
//   on the database object, opened again at the next try whenever it did not
//   open or a read of it failed; the caller's record sets are left as they are
//   (the written sink may read them again). It runs no event loop, shows no
//   box (not even the database object's: its failures reach the failure sink)
//   and never writes while it is already writing.
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include "common/log/kept_runs.h"

#include <functional>

namespace tavelo {

class BD;

class AnswerLogWriter : public QObject {
  Q_OBJECT
 public:
  explicit AnswerLogWriter(BD& bd, QObject* parent = nullptr);
  ~AnswerLogWriter() override;

  // Makes the pupils' database usable before each try (opening it when it is
  // not open yet); false: the try fails and the runs stay queued.
  void setOpener(std::function<bool()> opener) { opener_ = std::move(opener); }
  // After rows were stored.
  void setWrittenSink(std::function<void()> sink) { written_ = std::move(sink); }
  // Told once per streak of failures, with the reason.
  void setFailureSink(std::function<void(const QString&)> sink) { failure_ = std::move(sink); }
  // How a retry from the event loop runs: through this (a program that runs
  // one handler at a time queues it behind the running one); directly when unset.
  void setRetryRunner(std::function<void(std::function<void()>)> runner) { retryRunner_ = std::move(runner); }
  void setLockWait(int ms) { lockWaitMs_ = ms; }
  void setRetryInterval(int ms) { retryMs_ = ms; }
  void setReportAfter(int ms) { reportAfterMs_ = ms; }

  // Queues the run and stores what is queued; true when nothing is left queued.
  bool write(const LogRun& run);
  // Stores what is queued now; true when nothing is left queued.
  bool retry();
  // The last try before the database closes, waiting up to waitMs for a lock.
  bool flush(int waitMs);
  const QList<LogRun>& pending() const { return pending_; }

  // Where the runs are kept at the program's end (a file of keptRunsText),
  // and the pupils' database they belong to (its file as this program opens it).
  void setKeepFile(const QString& file, const QString& database);
  // At the program's start: the runs kept for this database are taken out of
  // the file (the others stay) and queued before any new run, then stored
  // (opening the database when it is not open); how many were taken.
  int takeKept();
  // At the program's end: the last try (as flush), and what is still queued
  // is kept in the file. What to tell the user, once: empty when every run
  // was written; program names the program for "... quando <program> for
  // aberto de novo".
  QString closeOut(int waitMs, const QString& program);

 private:
  bool store(int waitMs);
  bool storeOne(const LogRun& run, QString& reason);
  void failed(const QString& reason);

  BD& bd_;
  QList<LogRun> pending_;
  std::function<bool()> opener_;
  std::function<void()> written_;
  std::function<void(const QString&)> failure_;
  std::function<void(std::function<void()>)> retryRunner_;
  int lockWaitMs_ = 250;
  int retryMs_ = 2000;
  int reportAfterMs_ = 5000;
  QTimer retryTimer_;
  QElapsedTimer streak_;  // valid while failures last
  bool reported_ = false;
  bool storing_ = false;
  // Runs of this database wait in the machine's file: taken again at every try.
  bool keptWaiting_ = false;
  bool takingKept_ = false;
  QString lastReason_;
  QString keepFile_;
  void devolveGuardadas(const QList<LogRun>& tomadas);
  QString database_;
};

}  // namespace tavelo
