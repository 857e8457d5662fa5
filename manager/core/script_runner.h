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
//
// What a launch reads (the script's lessons, the lesson's kind and program,
// its text) is read when the launch needs it: a read that fails refuses the
// launch and says so (Avisos), and the next launch reads again.
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "common/db/leitura.h"
#include "manager/core/answer_log.h"

namespace tavelo {
class BD;
class HandlerGate;
class Tavelo_Ruvo;
}  // namespace tavelo

namespace tavelo::manager {

struct ManagerState;
class LessonTextBuilder;
class Eletro;
class Avisos;
struct LaunchRow;

// What a launch needs of a lesson, read when it is launched.
struct AulaParaLancar {
  bool achada = false;  // AU_Aulas holds the lesson
  QString ta;           // its TA_Cod as text ("" when it has none)
  QString nome;         // AU_Nome
  qint32 jogo = 0;      // JG_Cod
  QString tipo;         // its kind's TA_Nome in capitals ("" when the kind is not found)
  QString programa;     // the kind's EX_Programa ("" when none)
  QString esquema;      // the kind's EX_Nome
};

class ScriptRunner {
 public:
  ScriptRunner(BD& aulas, ManagerState& state, Tavelo_Ruvo& cfg, LessonTextBuilder& texts, AnswerLog& log,
               Eletro& eletro, Avisos& avisos, HandlerGate& gate);

  // The status text of the main form ("Roteiro nao encontrado !!!").
  void setStatusSink(std::function<void(const QString&)> sink) { status_ = std::move(sink); }
  // What a fatal failure shows before the manager closes (a recording whose
  // mapping program's folder is missing).
  void setFatalSink(std::function<void(const QString&)> sink) { fatal_ = std::move(sink); }
  // How long a started program has to publish its window (milliseconds).
  void setWindowWait(int ms) { windowWaitMs_ = ms; }
  // How long a step whose read failed waits before it is tried again (milliseconds).
  void setStepRetry(int ms) { stepRetryMs_ = ms; }
  // True while a started program's window is still awaited.
  bool launchPending() const { return pending_; }
  // Called when a run has come to its end (next past the last lesson,
  // previous before the first, or the lesson program's end).
  void setEndSink(std::function<void()> sink) { end_ = std::move(sink); }
  // True from a run's end until another lesson is launched.
  bool ended() const { return ended_; }
  // The lesson program ended the run (2071).
  void endRun();

  // de: the window whose request started it (0: the manager's own start),
  // voz whose word the start is; whose pupil the run is, is AnswerLog's.
  // A script runs for a pupil, outside authoring, unless autoria (the
  // command line's /EDITA): a lesson program that runs for authoring is
  // closed before it would get a pupil's lesson, and started anew.
  void ExecutaRoteiro(qint32 codigo, qint32 de = 0, Voz voz = Voz::Professor, bool autoria = false);
  // Logs the answers collected in the current script, when there are any,
  // before another script (or script list) takes its place.
  void leaveScript();
  // The script cursor "ROxAU", read again when its last read failed; the
  // failure, or none.
  [[nodiscard]] db::Fault releRoteiros();
  void ProximaAula(const QString& respostas);
  void AulaAnterior(const QString& respostas);
  // False when the lesson could not be read (and that was told): nothing was
  // launched. An unknown lesson, or one whose kind runs no program, starts
  // nothing and answers true, as it always did.
  bool ExecutaAula(qint16 lesson, const QString& extra);
  // The text that reopens a lesson in its program to be edited afresh, as
  // stored now (the player's with its kind): its author gave up the save of
  // editing `edicao` to keep what another save stored (lesson_save.h).
  db::Lido<QString> TextoReaberto(qint32 lesson, qint64 edicao);
  // A lesson program did not take the last lesson it was sent (its author
  // kept his edited screen): the walk goes back to where it stood when lesson
  // `licao` (the one the program shows, numbered as AnswerLog numbers them)
  // was sent, and goes on from there.
  void retomaCaminhada(int licao);
  // A lesson started by its code, outside the script walk: a run of its own.
  void ExecutaAulaAvulsa(qint16 lesson, const QString& extra);
  // The lesson's kind name in capitals; "" when the lesson or its kind is not
  // found, or cannot be read.
  QString NomeTipoAula(qint32 lesson);
  // The lesson's launch data as stored now.
  db::Lido<AulaParaLancar> leAulaParaLancar(qint32 lesson);
  // JG_Cod of the lesson last looked up for a launch (the game reply's).
  qint32 jogoDaAula() const { return jogoDaAula_; }

 private:
  bool launchProgram(const LaunchRow& row, const QString& command, const AulaParaLancar& aula, qint16 lesson,
                     const QString& extra);
  // The launch once the lesson's text is built: to the program's window that
  // runs, or a start of it (autoria: the launch is an author's).
  bool lanca(const LaunchRow& row, const QString& command, qint16 lesson, const QString& nome,
             const QString& text, const QString& extra, int serial, bool autoria);
  // Starts the program of the row for this lesson (for authoring or not, as
  // its command says) and hands it the lesson once its window comes (not
  // vaiEmbora, one of that caption that is ending).
  bool iniciaPrograma(const LaunchRow& row, const QString& command, qint16 lesson, const QString& nome,
                      const QString& text, const QString& extra, int serial, qint32 vaiEmbora, bool autoria);
  // A program of that caption started for authoring has not shown its window yet.
  bool autoriaChegando(const QString& caption) const;
  // The window h of that caption is one started for authoring.
  void registraAutoria(const QString& caption, qint32 h);
  // One program of that caption started for authoring is no longer awaited.
  void umaAutoriaAMenos(const QString& caption);
  // The rest of a launch once the program's window is known (0: it did not come).
  void deliver(const LaunchRow& row, qint32 h, bool wasThere, qint16 lesson, const QString& nome,
               const QString& text, const QString& extra);
  bool launchHtml();
  // One lesson on (or back) through the script's rows, or past its end the log.
  void step(bool forward, const QString& respostas);
  // The step of that walk failed on a read: it is tried again from the event
  // loop until it goes through or the walk moves otherwise.
  void retryStep(bool forward, int walk);
  // The start of a script for the sender de, as its walk; a read that fails
  // leaves it to be tried again from the event loop.
  void iniciaRoteiro(qint32 codigo, qint32 de, Voz voz, bool autoria, int walk);
  // The first lesson of the run just started was not read: it is sent once
  // the database answers, while the walk is still the same.
  void retryLesson(int walk);

  BD& bd_;
  ManagerState& st_;
  Tavelo_Ruvo& cfg_;
  LessonTextBuilder& texts_;
  AnswerLog& log_;
  Eletro& eletro_;
  Avisos& avisos_;
  HandlerGate& gate_;
  std::function<void(const QString&)> fatal_;
  std::function<void(const QString&)> status_;
  std::function<void()> end_;
  bool ended_ = false;
  qint32 jogoDaAula_ = 0;
  int windowWaitMs_ = 20000;
  int stepRetryMs_ = 2000;
  // Each launch has its number: a window that comes after a later launch has
  // begun is not given the older lesson.
  int launchSerial_ = 0;
  bool pending_ = false;
  // Each move of the walk (a script or lesson started, a step, the script
  // left) has its number: a step tried again after a failed read goes on
  // only while nothing else has moved the walk.
  int walk_ = 0;
  // Where the walk stood when a lesson went to the player: its script and
  // lesson, the mode of its texts and the cursor's row.
  struct Posicao {
    qint32 roteiro = 0;
    qint16 aula = 0;
    bool modoMT = false;
    QString opcaoMarcas;
    bool terminada = false;
    bool soDoRoteiro = false;  // the cursor showed only its script's rows (the lesson list's)
    int marcador = 0;          // the cursor's row (0: before or after the rows)
    int leitura = 0;           // the cursor's reading the row belongs to
  };
  Posicao posicaoAtual();
  void retoma(const Posicao& p);
  std::map<int, Posicao> posicoes_;  // by the lesson's number (AnswerLog numbers them)
  // The lesson programs' windows that were given a lesson in authoring (or
  // started for it): none of them is given a pupil's lesson.
  std::set<qint32> autoria_;
  // How many programs of each caption were started for authoring and have
  // not shown their window yet.
  std::map<QString, int> autoriaChegando_;
  QObject waits_;  // the context of the window waits and of the steps tried again
};

}  // namespace tavelo::manager
