#pragma once
// The script walk and the lesson launch. A script's lessons are the rows of
// "ROxAU" with its code; the current row is the lesson being run, and next and
// previous are moves of that cursor. Each lesson is started in the program of
// its kind through the launch table: the program's window is found by caption
// or the program is started and given a bounded time to publish it, waited for
// from the event loop so that the sender of the message that led here is not
// held up; then the lesson goes to it with 2060. Past either end of the script the answers are
// logged and nothing is sent. HTML lessons open with the desktop's handler and
// the walk moves on by itself. The rest of a launch that waited for a window
// runs through the manager's gate, never inside another handler.
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace tavelo {
class BD;
class HandlerGate;
class Tavelo_Ruvo;
}  // namespace tavelo

namespace tavelo::manager {

struct ManagerState;
class LessonTextBuilder;
class AnswerLog;
class Eletro;
class Progress;
struct LaunchRow;

class ScriptRunner {
 public:
  ScriptRunner(BD& aulas, ManagerState& state, Tavelo_Ruvo& cfg, LessonTextBuilder& texts, AnswerLog& log,
               Eletro& eletro, Progress& progress, HandlerGate& gate);

  // The status text of the main form ("Roteiro nao encontrado !!!").
  void setStatusSink(std::function<void(const QString&)> sink) { status_ = std::move(sink); }
  // What a fatal failure shows before the manager closes (a recording whose
  // mapping program's folder is missing).
  void setFatalSink(std::function<void(const QString&)> sink) { fatal_ = std::move(sink); }
  // How long a started program has to publish its window (milliseconds).
  void setWindowWait(int ms) { windowWaitMs_ = ms; }
  // True while a started program's window is still awaited.
  bool launchPending() const { return pending_; }
  // Called when a run has come to its end (next past the last lesson,
  // previous before the first, or the lesson program's end).
  void setEndSink(std::function<void()> sink) { end_ = std::move(sink); }
  // True from a run's end until another lesson is launched.
  bool ended() const { return ended_; }
  // The lesson program ended the run (2071).
  void endRun();

  void ExecutaRoteiro(qint32 codigo);
  // Logs the answers collected in the current script, when there are any,
  // before another script (or script list) takes its place.
  void leaveScript();
  void CarregaRoteiro(qint32 codigo);
  void ProximaAula(const QString& respostas);
  void AulaAnterior(const QString& respostas);
  void ExecutaAula(qint16 lesson, const QString& extra);
  // A lesson started by its code, outside the script walk: a run of its own.
  void ExecutaAulaAvulsa(qint16 lesson, const QString& extra);
  QString NomeTipoAula(qint32 lesson);

 private:
  void launchProgram(const LaunchRow& row, const QString& command, qint16 lesson, const QString& extra);
  // The rest of a launch once the program's window is known (0: it did not come).
  void deliver(const LaunchRow& row, qint32 h, bool wasThere, qint16 lesson, const QString& text,
               const QString& extra);
  void launchHtml();
  // One lesson on (or back) through the script's rows, or past its end the log.
  void step(bool forward, const QString& respostas);

  BD& bd_;
  ManagerState& st_;
  Tavelo_Ruvo& cfg_;
  LessonTextBuilder& texts_;
  AnswerLog& log_;
  Eletro& eletro_;
  Progress& progress_;
  HandlerGate& gate_;
  std::function<void(const QString&)> fatal_;
  std::function<void(const QString&)> status_;
  std::function<void()> end_;
  bool ended_ = false;
  int windowWaitMs_ = 20000;
  // Each launch has its number: a window that comes after a later launch has
  // begun is not given the older lesson.
  int launchSerial_ = 0;
  bool pending_ = false;
  QObject waits_;  // the context of the window waits
};

}  // namespace tavelo::manager
