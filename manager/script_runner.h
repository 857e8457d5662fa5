#pragma once
// The script walk and the lesson launch. A script's lessons are the rows of
// "ROxAU" with its code; the current row is the lesson being run, and next and
// previous are moves of that cursor. Each lesson is started in the program of
// its kind through the launch table: the program's window is found by caption
// or the program is started and given a bounded time to publish it; then the
// lesson goes to it with 2060. Past either end of the script the answers are
// logged and nothing is sent. HTML lessons open with the desktop's handler and
// the walk moves on by itself.
#include <QString>
#include <QtGlobal>

#include <functional>

namespace tavelo {
class BD;
class Tavelo_Ruvo;
}  // namespace tavelo

namespace tavelo::kestal {

struct KestalState;
class LessonTextBuilder;
class AnswerLog;
class Progress;
struct LaunchRow;

class ScriptRunner {
 public:
  ScriptRunner(BD& aulas, KestalState& state, Tavelo_Ruvo& cfg, LessonTextBuilder& texts, AnswerLog& log,
               Progress& progress);

  // The status text of the main form ("Roteiro nao encontrado !!!").
  void setStatusSink(std::function<void(const QString&)> sink) { status_ = std::move(sink); }
  // How long a started program has to publish its window (milliseconds).
  void setWindowWait(int ms) { windowWaitMs_ = ms; }

  void ExecutaRoteiro(qint32 codigo);
  void CarregaRoteiro(qint32 codigo);
  void ProximaAula(const QString& respostas);
  void AulaAnterior(const QString& respostas);
  void ExecutaAula(qint16 lesson, const QString& extra);
  QString NomeTipoAula(qint32 lesson);

 private:
  void launchProgram(const LaunchRow& row, const QString& command, qint16 lesson, const QString& extra);
  void launchHtml();
  qint32 waitForWindow(const QString& caption);
  // One lesson on (or back) through the script's rows, or past its end the log.
  void step(bool forward, const QString& respostas);

  BD& bd_;
  KestalState& st_;
  Tavelo_Ruvo& cfg_;
  LessonTextBuilder& texts_;
  AnswerLog& log_;
  Progress& progress_;
  std::function<void(const QString&)> status_;
  int windowWaitMs_ = 20000;
};

}  // namespace tavelo::kestal
