#pragma once
// The block runner without its windows: the configuration, the pupils'
// database, the state (mDravin) and the parts that act on them: the start-up
// and command line, the block files, the script walk through the lesson
// programs with its message dispatcher, and the answer log. The program's
// windows drive it and show what it holds; tests and benchmarks use it directly.
//
// What callers may rely on:
// - Every box goes through MsgBox; every other program is reached through the
//   LessonPrograms given (programas.h), every window of this program through
//   the BlocksHost given.
// - The dispatcher answers true for the codes it handles (2059, 2062, 2069,
//   2070, 2071, 2109, 2110, 2111, 2123) and false for any other.
// - One handler at a time (the core's HandlerGate, the program's own): a
//   message that arrives while a handler runs or a box is open is handled
//   after it, in order, and answered true only when it is one the dispatcher
//   takes. Closing, it takes only what the lesson programs say of their
//   lessons (ready, next, previous, end, results): each is filed, none moves
//   the walk, and the close ends only once every one taken has been. No handler runs the event loop; the
//   only waits inside one are the transport's sends (a lesson's send takes its
//   ready message, 2123) and the boxes, which hold the gate.
// - A started lesson program's window is waited for from the event loop: the
//   dispatcher returns first, and the lesson goes out once the window is there.
// - Every answer collected is logged once, under the script it was given in
//   and the pupil and class who gave it.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <map>
#include <utility>

#include "blocks/core/programas.h"
#include "blocks/core/state.h"
#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/log/answer_log_writer.h"
#include "common/log/hub_answers.h"
#include "common/util/handler_gate.h"

namespace tavelo::blocks {

// What the core asks of the program's windows.
class BlocksHost {
 public:
  virtual ~BlocksHost() = default;
  // 2062: the script window closes (it hides; the main screen and side panel show).
  virtual void fechaRoteiros() = 0;
  // 2071: the script window takes the focus when it is shown.
  virtual void focaRoteiros() = 0;
  // The program ends (after its message), once the running handler has returned.
  virtual void encerraPrograma() = 0;
};

// A host without windows (tests, benchmarks).
class NoHost : public BlocksHost {
 public:
  void fechaRoteiros() override {}
  void focaRoteiros() override {}
  void encerraPrograma() override { ended = true; }
  bool ended = false;
};

class BlocksCore {
 public:
  BlocksCore(BlocksHost& host, LessonPrograms& programas);
  ~BlocksCore();
  BlocksCore(const BlocksCore&) = delete;
  BlocksCore& operator=(const BlocksCore&) = delete;

  mDravin& estado() { return st_; }
  const mDravin& estado() const { return st_; }
  Tavelo_Ruvo& Configuracao() { return cfg_; }
  BD& BDCadastros() { return bd_; }
  LessonPrograms& programas() { return programas_; }
  // The program's gate: the dispatcher, the windows' clicks that act on the
  // walk and the writer's retries run through it.
  HandlerGate& gate() { return gate_; }

  // --- start-up ---

  // With the script manager's window there, asks whether to go on; false: the
  // program ends.
  bool perguntaGerenciador();
  // Reads the command line (the arguments joined by one blank) and loads the
  // configuration; false when the CD prompt was cancelled (the program ends).
  bool LeParametros(const QString& linha);
  // Writes the default configuration file under the Windows folder.
  void CriaConfiguracao();
  // Copies a read-only pupils' database to the Windows folder (the run then
  // uses the copy), then opens the database.
  void CopiaCadastro();
  void AbreCadastro();
  // The level's block files and month options; false when the level has no
  // block folder (its message shown: the program ends).
  bool CarregaZududo();
  // The allowed-scripts list from "RotSelec.cfg" (DIRTAVELO's, else the
  // Windows folder's); the list keeps its value when neither exists.
  void LeRoteirosSelecionados();
  // The selection box: ticked, the scripts clicked make a new allowed list;
  // cleared, the list is stored on Yes (a failed write is reported) and the
  // stored list is read back.
  void chkSelec(bool marcado);
  // The end of the start-up: the generic pupil and class, the first script and lesson.
  void iniciaEstado();

  // --- block files ---

  enum class Abertura { Aberto, NaoDisponivel, ArquivoAusente };
  // Opens the block of a discipline (1 to 10) in a month option and parses it.
  // ArquivoAusente: its file is gone ("Arquivo não encontrado!" shown; the program ends).
  Abertura AbreBloco(int mes, int disciplina);
  // Parses the open block's text into VetRoteiros.
  void CarregaRoteiros();

  // --- script buttons ---

  // Selection mode: the script's code joins the allowed list ("Roteiro Incluído").
  void incluiRoteiro(int index);
  // Run mode: the script starts at its first lesson when the allowed list lets
  // it ("Roteiro não autorizado" otherwise); answers still collected from an
  // unfinished script are logged under that script first. False when refused.
  bool executaRoteiro(int index);

  // --- the walk ---

  void ExecutaAula(QString& texto, QString& programa);
  // A message from another program, as the transport hands it over (wParam:
  // the sender's window): handled through the gate (now, or after the
  // running handler). While the program closes only what the lesson programs
  // say of their lessons is taken; once it has closed, nothing.
  bool recebe(quint32 code, const QString& texto, qint32 wParam = 0);
  // The handling itself, inside the gate, of a message that comes now.
  bool TrataWM_COPYDATA(quint32 code, const QString& texto);
  // The teacher chooses a pupil and class (the register, 2109, 2110): the
  // player's answers not reported yet are asked for first and logged under
  // the pupil and class who gave them; from then on the lessons are the new
  // pupil's.
  void escolheAluno(qint32 aluno, qint32 classe);
  // Logs RespostasRoteiro as one row of the script, pupil and class that gave
  // them (while a pupil and a script code are set), through the suite's one
  // log writer, and empties them. A row the database refuses now is reported
  // and kept by the writer, which writes it later as that run's own row.
  void GravaLog();
  AnswerLogWriter& logWriter() { return log_; }
  void LeLogAluno();

  // --- closing ---

  // The teacher closes the program: from now on the walk stands still and
  // only the lesson programs' reports are taken; avisaFechamento runs as a
  // handler (after the running one and what waits for it), then depois.
  void fecha(std::function<void()> depois);
  // 2062 to the script manager, 2071 to every lesson program found in the
  // run; what the lesson programs report meanwhile (the player's last
  // result, inside its end or inside the manager's, which ends it too) is
  // taken and filed. Once every message taken has been handled, the answers
  // not written yet, the running script's among them, are given their last
  // chance (what still cannot be written is said) and depois runs: the
  // program takes nothing more.
  void avisaFechamento(std::function<void()> depois = {});
  bool fechando() const { return fechando_; }
  bool fechado() const { return fechado_; }

 private:
  // The handling of a message that came while the player showed the tag's lesson.
  bool trata(quint32 code, const QString& texto, qint32 wParam, const ReportTag& tag);
  // The same while the program closes: a report is filed, nothing else done.
  bool trataFechando(quint32 code, const QString& texto, const ReportTag& tag);
  // The close's end, once nothing taken waits to be handled.
  void terminaFechamento(const std::function<void()>& depois);
  // The end (2071) and result (2111) texts: they close the run whose answers
  // are collected.
  void fechaRun(const QString& texto, const ReportTag& tag);
  // Next (+1) or previous (-1); doPlayer: the text is the player's report of
  // the tag's lesson. A step from a lesson that the teacher's choice has
  // replaced since only brings its answers.
  void step(int delta, const QString& texto, const ReportTag& tag, bool doPlayer);
  // Whose answers given now are: the pupil and class chosen, and the script
  // the walk follows (the last one started), or, before any, the code and
  // name the state holds.
  AnswerOwner donoAgora() const;
  // Asks the player for the answers it has not reported (2111): true when it
  // took the ask (its report has been collected then).
  bool pedeRespostasAoPlayer();
  void runLesson(int aula);
  // The calculator told that its lesson is the script's last and/or first
  // (started without options when missing); then(started) goes on.
  void calculatorEnds(std::function<void(bool)> then);
  void ensureWindow(const QString& caption, const ProgramCall& call, std::function<void(qint32, bool)> then);
  void deliver(const QString& programa, const QString& texto, const ProgramCall& call);
  // Sends a lesson with 2060; the program's ready message is answered inside
  // the send. True when the program took it.
  bool sendLesson(qint32 janela, const QString& texto);
  void htmlLesson(const QString& texto);
  void AguardaAulaHtml();
  void gameReply();
  ProgramCall lessonCall(const QString& programa, bool player) const;
  QString windowsFolder() const;
  // False when a set could not be read (its message shown): the start-up stops there.
  bool CriaGenericos();
  void CarregaListas();
  bool abreArquivoCadastro(const QString& caminho, bool mostraErro = true);
  // The answer writer's opening: the register not open yet is looked for
  // again, quietly (why not in motivo).
  bool reabreCadastro(QString& motivo);
  void preparaLog();
  void fechaLog();

  // Declared first: it outlives every member whose work it may still hold.
  HandlerGate gate_;
  BlocksHost& host_;
  LessonPrograms& programas_;
  Tavelo_Ruvo cfg_;
  BD bd_;
  AnswerLogWriter log_{bd_};
  mDravin st_;
  // The lessons sent to the player, whose answers each brings, and the answers collected.
  HubAnswers respostas_;
  bool cadastroAberto_ = false;
  bool linhaTemCfg_ = false;  // the command line named a configuration file
  // Each lesson start has its number: a window that comes after a later start
  // has begun is not given the older lesson.
  int launchSerial_ = 0;
  bool fechando_ = false;
  bool fechado_ = false;
  // The end goes to the lesson programs: their last results are taken.
  bool ultimasRespostas_ = false;
  // Where the walk stood when each lesson went to a lesson program (by its
  // number): should the program not take a later one, the walk goes on from there.
  struct Posicao {
    RoteiroEmCurso emCurso;
    int rotAtual = 0;
    int aulaAtual = 0;
    qint32 codRoteiro = 0;
    QString nomeRoteiro;
    bool iniciado = false;
  };
  Posicao posicaoAtual() const;
  void retoma(const Posicao& p);
  std::map<int, Posicao> posicoes_;
};

}  // namespace tavelo::blocks
