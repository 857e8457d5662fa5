#pragma once
// The answer log: when a script run ends, one row of LG_LogAulas in the pupils'
// database holds who (pupil and class), when, which script and the answers the
// lesson programs sent. Rows are written only while a pupil is set.
//
// Each run's answers are filed under the pupil, class and script that gave
// them: a change of pupil or class while answers are collected logs them
// first, under the old ones. One run is one row: once the run has its row, a
// further end that brings no answers writes nothing. The rows go through the
// suite's one writer (AnswerLogWriter): a row that cannot be written now
// (the database not open yet or locked by another program) is kept and
// written later, never dropped and never filed under a later run; the pupils'
// database is opened again at the next need when it failed to open.
// The pupil's last 20 rows in the class are kept open as "RSLog".
#include <QMap>
#include <QString>

#include <functional>

#include "common/lesson/answers.h"
#include "common/log/answer_log_writer.h"

namespace tavelo {
class BD;
}

namespace tavelo::manager {

struct ManagerState;

class AnswerLog {
 public:
  // openCadastro opens the pupils' database on `cadastro` when it is not open
  // yet (it runs LeLogAluno once open); true when it is open.
  AnswerLog(BD& cadastro, ManagerState& state, std::function<bool()> openCadastro);

  // A text a lesson program sent with next, previous or end, or the
  // player's result (2111), that arrived while the player showed `licao`
  // (licaoNoPlayer then): what the lesson's earlier texts did not bring is
  // collected while a pupil is set, as answers of that lesson's script. A
  // lesson of a script no longer running (another started since) makes a
  // row of its own at once: its run's row has been written.
  void coleta(const QString& texto, int licao);
  // The lesson the player shows now: what a report that arrives now answers.
  int licaoNoPlayer() const { return licoes_.shown(); }
  // The player was sent a lesson after `licao`: a report of it no longer
  // moves the walk.
  bool substituida(int licao) const { return licoes_.replaced(licao); }
  // A lesson of the current script goes to the player now; its number.
  int enviandoAula();
  // The player did not take lesson n.
  void aulaRecusada(int n) { licoes_.refused(n); }
  // A lesson program said it is ready (2123): the player shows the last
  // lesson it took.
  void playerPronto() { licoes_.ready(); }
  // Writes the row of the run with these answers (when a pupil is set).
  void GravaRespostas(const QString& respostas) { GravaLog(respostas); }
  void GravaLog(const QString& respostas);
  // A new run starts (a script, or a lesson started by its code).
  void novaExecucao();
  // The pupil (2109) or the class (2110) changes to these: the answers
  // collected so far are logged under the ones that gave them.
  void trocaAluno(qint32 aluno, qint32 classe);
  // Opens "RSLog" for the current pupil and class.
  void LeLogAluno();

  AnswerLogWriter& writer() { return writer_; }

 private:
  BD& bd_;
  ManagerState& st_;
  std::function<bool()> abreCadastro_;
  AnswerLogWriter writer_;
  // The lessons sent to the player, and the script of each.
  PlayerLessons licoes_;
  QMap<int, qint32> roteiroDaAula_;
};

}  // namespace tavelo::manager
