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
  // a run of its own for the player's lessons too. A script started by the
  // window `de` (0: the manager's own start, its command line or its form) is
  // filed under the pupil and class that window told; what it did not tell,
  // and the manager's own starts, under the manager's (AlunoInformado).
  void novaExecucao(bool roteiro, qint32 de = 0);
  // The window `de` told the manager its pupil (2109) or class (2110). It is
  // kept as that window's word and, with the other part that window told, as
  // the manager's own. It changes the
  // current run only when `de` started it: askPlayer then asks the player for
  // the answers it has not reported yet (true when it could), so that they
  // are logged under the ones who gave them. Another program's word leaves a
  // run it did not start as it is.
  void informaAluno(qint32 de, qint32 aluno, const std::function<bool()>& askPlayer);
  void informaClasse(qint32 de, qint32 classe, const std::function<bool()>& askPlayer);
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
  void trocaAluno(qint32 aluno, qint32 classe, const std::function<bool()>& askPlayer);

  BD& bd_;
  ManagerState& st_;
  std::function<bool(QString*)> abreCadastro_;
  AnswerLogWriter writer_;
  HubAnswers respostas_;
  // The windows that told a pupil or class, the latest last (a bounded few:
  // each start of kestal that hands over its options is a window of its own).
  std::deque<std::pair<qint32, Informado>> informados_;
  // The window that started the current run; 0: the manager itself.
  qint32 iniciador_ = 0;
};

}  // namespace tavelo::manager
