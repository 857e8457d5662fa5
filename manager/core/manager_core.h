#pragma once
// The script manager without its windows: the configuration, the two database
// objects, the state, and the parts that act on them (database opening, text
// assembly, script walk, answer log), with the message dispatcher that routes
// every code the other programs send. The main form drives the start-up and
// the closing through it; tests and benchmarks use it directly.
//
// One handler at a time (handler_gate.h): a message that arrives while a
// handler runs (inside a transport wait or a message box of that handler) is
// answered at once and handled after it, in order. Such a 2119 is answered
// false and not kept: a lesson is stored while its sender waits, or refused,
// so that its author never closes the editing on a save that may still fail.
// Boxes about failures the manager goes on after are notices (MsgAviso),
// which hold nothing.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/util/handler_gate.h"
#include "manager/core/answer_log.h"
#include "manager/core/avisos.h"
#include "manager/core/choice_lessons.h"
#include "manager/core/command_line.h"
#include "manager/core/eletro.h"
#include "manager/core/history_lists.h"
#include "manager/core/lesson_database.h"
#include "manager/core/lesson_save.h"
#include "manager/core/lesson_text.h"
#include "manager/core/lesson_tree.h"
#include "manager/core/progress.h"
#include "manager/core/script_runner.h"
#include "manager/core/script_selection.h"
#include "manager/core/state.h"

namespace tavelo::manager {

class ManagerCore {
 public:
  // progress: the splash's bar (nullptr: nothing is shown).
  explicit ManagerCore(Progress* progress = nullptr);
  ~ManagerCore();
  ManagerCore(const ManagerCore&) = delete;
  ManagerCore& operator=(const ManagerCore&) = delete;

  ManagerState& state() { return st_; }
  Tavelo_Ruvo& Cfg() { return cfg_; }
  BD& BDAulas() { return aulas_; }
  BD& BDCadastro() { return cadastro_; }
  LessonTextBuilder& texts() { return texts_; }
  ScriptRunner& runner() { return runner_; }
  AnswerLog& answerLog() { return log_; }
  LessonDatabase& database() { return database_; }
  LessonTree& tree() { return tree_; }
  ScriptSelection& selection() { return selection_; }
  HistoryLists& history() { return history_; }
  ChoiceLessons& choice() { return choice_; }
  Eletro& eletro() { return eletro_; }
  LessonSave& save() { return save_; }
  HandlerGate& gate() { return gate_; }
  Avisos& avisos() { return avisos_; }

  // Reads the command line (the arguments joined by one blank), loads the
  // configuration it names (or the one on the CD) and sets the state; answers
  // the options read. Without CFG and without a CD the CD message is shown.
  CommandOptions LeParametros(const QString& line);
  // A course in tavelo.cfg (the lesson database's folder, else the system
  // folder) above 0 becomes the current course.
  void LeCursoCfg();
  // Opens the lesson database; false when the manager cannot work (its message shown).
  bool AbreBancoAulas() { return database_.AbreBancoAulas(); }
  // The options that take effect once the main form has loaded: authoring
  // mode, and the choice mode (MOUNT, MNT) with the player's first list.
  void afterLoad(const CommandOptions& options);

  // The dispatcher: acts on one message; true when the code is one the
  // manager handles, except a 2119 whose lesson was not stored (false).
  bool TrataWM_COPYDATA(qint32 wParam, quint32 code, const QString& texto);

  // Closing: 2071 to every lesson program kept; every message taken so far
  // handled, the lesson programs' reports filed without moving the walk (no
  // lesson or script starts once the close is asked); the answers collected
  // and not yet logged written (waiting for a lock as long as the database
  // allows); the databases closed. The caller withdraws the window (Unhook)
  // and the tray icon. Messages that come once the databases are closing are
  // refused (answered false).
  // depois runs once the databases are closed (the window's withdrawal):
  // when a handler is running, all of it waits for that handler's end.
  void FecharKestal(std::function<void()> depois = {});

  // Asked by 2062: the main form unloads (and so closes the manager).
  void setCloseRequest(std::function<void()> request) { closeRequest_ = std::move(request); }
  // A fatal failure: its message (critical) has been shown; the manager closes
  // and ends with exit code 1.
  void setFatalRequest(std::function<void()> request) { fatalRequest_ = std::move(request); }
  bool fatal() const { return fatal_; }

  // The last script code typed into the main form: kept in the system folder's
  // "\Tavelo2001\sCodRot.txt" (read from "C:\sCodRot.txt" when that is missing).
  static QString LeCodRot();
  static void GravaCodRot(const QString& codigo);

 private:
  // Acts on one message (the gate lets it run); the dispatcher's answer.
  // tag: the lesson the player showed when the message came, and whose it was.
  bool handle(qint32 wParam, quint32 code, const QString& texto, const ReportTag& tag, Voz voz);
  // Whose word a pupil, class or script start from window de is: the block
  // runner's, the lesson runner's (its main window) or a teacher's choice.
  static Voz vozDe(quint32 code, qint32 de);
  // Asks the player for the answers it has not reported (2111): true when it
  // took the ask (its report has been collected then).
  bool pedeRespostasAoPlayer();
  // The lesson of a save whose author kept what another save stored goes
  // back to him, as stored now, in the program that sent the save (window de).
  void reabre(qint32 de, const Gravacao& g);
  static bool handles(quint32 code);
  // A request that starts a lesson or a script.
  static bool iniciaAula(quint32 code);
  void fecha(const std::function<void()>& depois);
  void fechaBancos(const std::function<void()>& depois);
  // A list or history reply to the lesson runner: the first window whose
  // caption begins "Tavelo |"; dropped when there is none.
  void replyToRunner(quint32 code, const QString& texto);
  // The same for a reply that may not have been read: a failed read sends
  // nothing (the runner shows the list as not answered) and is told.
  void replyToRunner(quint32 code, const db::Lido<QString>& texto);
  void gameReply();
  // Sends lesson code to the lesson editor to be edited; reabre names the
  // editing whose save its author gave up for it (0: none).
  void lessonEditorReply(qint32 code, qint64 reabre = 0);

  NoProgress noProgress_;
  HandlerGate gate_;
  Tavelo_Ruvo cfg_;
  BD aulas_;
  BD cadastro_;
  ManagerState st_;
  Avisos avisos_;
  LessonTextBuilder texts_;
  LessonDatabase database_;
  AnswerLog log_;
  Eletro eletro_;
  ScriptRunner runner_;
  LessonTree tree_;
  ScriptSelection selection_;
  HistoryLists history_;
  ChoiceLessons choice_;
  LessonSave save_;
  bool closing_ = false;
  bool closed_ = false;
  std::function<void()> closeRequest_;
  std::function<void()> fatalRequest_;
  bool fatal_ = false;
};

}  // namespace tavelo::manager
