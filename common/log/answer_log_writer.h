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

#include <functional>

namespace tavelo {

class BD;

struct LogRun {
  qint32 aluno = 0;    // LG_Aluno
  qint32 classe = 0;   // LG_Classe
  qint32 roteiro = 0;  // RO_Cod
  QString respostas;   // LG_Resp, as the program stores it
  QDateTime data;      // LG_Data: the end of the run
  bool operator==(const LogRun&) const = default;
};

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
};

}  // namespace tavelo
