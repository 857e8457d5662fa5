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
// - A run reaches the file of this machine (below) before the database is
//   opened or written: nothing that opening may ask or wait for holds a run
//   only in memory.
// - write() queues the run and stores every queued run, oldest first, each in
//   a transaction of its own. A store that fails (the database not open,
//   another program holding its write lock longer than lockWait, a refused
//   row) keeps the run and the ones after it, in order: they are put at once
//   in a file of the suite's data on this machine (keptRunsFile), each with
//   the database it belongs to, so that a program that ends without its
//   close (killed, the machine shut down) loses none; and they are tried
//   again every retryInterval from the event loop and at the next write().
//   The program never waits longer than lockWait for another one's lock.
// - The runs kept in the file for this database (this program's, or another
//   program's of this machine, of this run or of an earlier one) are written
//   before any run queued in memory, by whichever program of the machine
//   tries first. A kept run leaves the file only once its row is committed;
//   the file names the row a program is committing for it (written before
//   the commit), so that a run whose program was killed, or whose machine
//   lost its power, at the commit or just after it is found written and not
//   written twice. One program at a time writes the kept runs to the
//   database; the file itself is held only while it is read and written
//   again, so a run that ends while another program waits on the database
//   to write the kept runs still reaches the file at once.
// - A streak of failures is told once to the failure sink, when a failed try
//   finds it lasting reportAfter or more (0: at the first failure); a
//   successful store ends the streak. What it is told names the cause (the
//   database that could not be opened and why). A program with nothing of
//   its own waiting, while another program of the machine writes the kept
//   runs, has no failure to tell: it looks again later, quietly.
// - flush(wait) tries once more, waiting up to wait for a lock: for the
//   program's end, before the database closes. closeOut(wait) is that last
//   try for a program that ends, and says what is still kept in the file for
//   the next start, or lost where the file could not be written.
// - pending() is what this program gave that it has not seen written yet:
//   queued in memory, or kept in the file by it.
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
  // not open yet); false: the try fails and the runs stay kept. The opener
  // shows no box: it runs inside the work that ended a run (a lesson
  // program's report waiting for its answer) and at every retry.
  void setOpener(std::function<bool()> opener) {
    opener_ = [o = std::move(opener)](QString&) { return o(); };
  }
  // The same, saying why it could not (the failure sink's reason then).
  void setOpenerWithCause(std::function<bool(QString& motivo)> opener) { opener_ = std::move(opener); }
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

  // Queues the run and stores what waits; true when nothing of this database waits.
  bool write(const LogRun& run);
  // Stores what waits now; true when nothing of this database waits.
  bool retry();
  // The last try before the database closes, waiting up to waitMs for a lock.
  bool flush(int waitMs);
  QList<LogRun> pending() const;

  // Where the runs that wait are kept (a file of keptRunsText), and the
  // pupils' database they belong to (its file as this program names it).
  void setKeepFile(const QString& file, const QString& database);
  // At the program's start: stores the runs kept for this database (opening
  // it when it is not open) before any new run; how many were written now.
  // The ones it cannot write yet stay in the file and are tried again.
  int writeKept();
  // At the program's end: the last try (as flush). What to tell the user,
  // once: empty when every run of this program was written; program names
  // the program for "... quando <program> for aberto de novo".
  QString closeOut(int waitMs, const QString& program);

 private:
  struct Motivo {
    QString texto;            // what the failure sink is told
    QString causa;            // the same without what to do (the close says what happens)
    bool outroGrava = false;  // another program of the machine holds the kept runs' file
    bool isEmpty() const { return texto.isEmpty(); }
  };
  enum class Guardada { Gravada, Falhou };

  bool store(int waitMs);
  bool nadaEspera() const { return pending_.isEmpty() && minhas_.isEmpty() && outras_ == 0; }
  bool insere(const LogRun& run, const std::function<bool(qint64)>& antesDoCommit, Motivo& motivo);
  bool gravaGuardadas(int waitMs, Motivo& motivo);
  Guardada gravaGuardada(KeptRun& guardada, int waitMs, Motivo& motivo);
  void guardaFila(int waitMs);
  // Reads the file, changes its runs (muda false: nothing is written) and
  // writes it whole again, under the file's lock; false when it could not.
  bool mudaArquivo(int waitMs, const std::function<bool(QList<KeptRun>&)>& muda);
  // Reads what of this database waits in the file; false when it cannot be read.
  bool contaGuardadas();
  Motivo motivoSemBanco(const QString& doAbridor) const;
  void failed(const Motivo& motivo);

  BD& bd_;
  QList<LogRun> pending_;      // not in the file: queued now, or the file could not be written
  QList<KeptRun> minhas_;      // this program's runs in the file, as it last saw it
  qsizetype outras_ = 0;       // other programs' runs of this database in the file, as last seen
  int gravadasGuardadas_ = 0;  // kept runs this program has written
  std::function<bool(QString&)> opener_;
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
  QString lastCause_;
  QString keepFile_;
  QString database_;
};

}  // namespace tavelo
