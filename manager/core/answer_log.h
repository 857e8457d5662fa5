#pragma once
// The answer log: when a script run ends, one row of LG_LogAulas in the pupils'
// database holds who (pupil and class), when, which script and the answers the
// lesson programs sent. Rows are written only while a pupil is set.
//
// Whose each answer is follows the hubs' one rule (HubAnswers): each lesson
// sent to the player carries its script, pupil and class; a report is filed
// under the lesson it answered, whenever it is handled; a change of pupil or
// class first asks the player for what it has not reported. One run is one
// row: once the run has its row, a further end that brings no answers writes
// nothing. The rows go through the suite's one writer (AnswerLogWriter): a
// row that cannot be written now (the database not open yet or locked by
// another program) is kept and written later, never dropped and never filed
// under a later run; the pupils' database is opened again at the next need
// when it failed to open. The pupil's last 20 rows in the class are kept open
// as "RSLog".
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "common/log/answer_log_writer.h"
#include "common/log/hub_answers.h"

namespace tavelo {
class BD;
}

namespace tavelo::manager {

struct ManagerState;

// Whose word a pupil or a script start is: a teacher's choice (any window
// that is neither of the others), the lesson runner's main window, or a hub
// (the block runner).
enum class Voz { Professor, Siltra, Hub };

class AnswerLog {
 public:
  // openCadastro opens the pupils' database on `cadastro` when it is not open
  // yet (it runs LeLogAluno once open), quietly; true when it is open, else
  // why not in its argument (when given).
  AnswerLog(BD& cadastro, ManagerState& state, std::function<bool(QString*)> openCadastro);

  // A message from the window `de` arrives (before it is handled): what a
  // report of its program answers, and whose.
  ReportTag chega(quint32 code, qint32 de) { return respostas_.arrives(code, de); }
  // A text a lesson program sent with next, previous or end, or the player's
  // result (2111), as it was tagged when it came: what the lesson's earlier
  // texts did not bring is collected under the lesson's pupil, class and script.
  void coleta(const QString& texto, const ReportTag& tag) { respostas_.collect(tag, texto); }
  // The player was sent a lesson after `licao`: a report of it no longer
  // moves the walk.
  bool substituida(int licao) const { return respostas_.replaced(licao); }
  // A lesson of the current script goes now to the program of that window; its number.
  int enviandoAula(qint32 janela) { return respostas_.sending(janela); }
  // The program did not take lesson n.
  void aulaRecusada(int n) { respostas_.refused(n); }
  // The program of window `de` says it did not take the oldest lesson it was
  // sent and has not taken; the lesson it shows once it has taken what it was sent.
  int aulaNaoTomada(qint32 de) { return respostas_.notTaken(de); }
  // Writes the row of the run with these answers (when a pupil is set).
  void GravaRespostas(const QString& respostas) { GravaLog(respostas); }
  void GravaLog(const QString& respostas);
  // A new run starts (a script, or a lesson started by its code); a script is
  // a run of its own for the player's lessons too. Whose a script's run is
  // (Voz): one the lesson runner started (de, its main window) is the
  // runner's, under the pupil and class it told; any other (the manager's own
  // start: its command line, its form, a script handed over by kestal started
  // again) is the manager's own, under the teacher's last choice, else the
  // runner's pupil; with neither it waits for its pupil (aguardaAluno).
  void novaExecucao(bool roteiro, qint32 de = 0, Voz voz = Voz::Professor);
  // The window `de` told the manager a pupil (2109) or class (2110); voz
  // says whose word it is. Which run it changes is the rule below; a change
  // first asks the player (askPlayer, true when it could) for the answers it
  // has not reported, so that they are logged under the ones who gave them.
  // - The teacher's choice (Voz::Professor: the lesson runner's "Selecionar",
  //   a pupil handed over by kestal started again) takes the manager's own
  //   run from that moment; it is the manager's own pupil for its next starts.
  // - The lesson runner's word (Voz::Siltra) is the pupil of the scripts it
  //   starts: it changes the run it started, and no other.
  // - A run of the manager's own waiting for its pupil takes the first word
  //   of either, from its start (its answers so far included).
  // - The block runner's word (Voz::Hub: its generic pupil at its start, its
  //   own choices) is its own runs': it changes nothing here.
  void informaAluno(qint32 de, Voz voz, qint32 aluno, const std::function<bool()>& askPlayer);
  void informaClasse(qint32 de, Voz voz, qint32 classe, const std::function<bool()>& askPlayer);
  // The current run waits for its pupil.
  bool aguardaAluno() const { return aguarda_; }
  // Opens "RSLog" for the current pupil and class.
  void LeLogAluno();

  AnswerLogWriter& writer() { return writer_; }

 private:
  // What one window told; a part it did not tell is the manager's own.
  struct Informado {
    std::optional<qint32> aluno;
    std::optional<qint32> classe;
  };
  Informado& informado(qint32 de);
  void informa(qint32 de, Voz voz, bool aluno, qint32 valor, const std::function<bool()>& askPlayer);
  void trocaAluno(qint32 aluno, qint32 classe, const std::function<bool()>& askPlayer);

  BD& bd_;
  ManagerState& st_;
  std::function<bool(QString*)> abreCadastro_;
  AnswerLogWriter writer_;
  HubAnswers respostas_;
  // The teachers' windows that chose a pupil or class, the latest last (a
  // bounded few: each start of kestal that hands over its options is a
  // window of its own).
  std::deque<std::pair<qint32, Informado>> informados_;
  // What the lesson runner's main window told last: its scripts' pupil.
  Informado siltra_;
  // The lesson runner's window that started the current run; 0: the run is
  // the manager's own.
  qint32 iniciador_ = 0;
  // The current run (the manager's own) waits for its pupil; the window
  // whose word is giving it one, and the parts that word has given.
  bool aguarda_ = false;
  qint32 preenchedor_ = 0;
  bool alunoDado_ = false;
  bool classeDada_ = false;
};

}  // namespace tavelo::manager
