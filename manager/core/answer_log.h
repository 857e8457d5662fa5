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
  // player's result (2111): what the lesson's earlier texts did not bring is
  // collected while a pupil is set, as answers of the script whose lesson
  // the player shows.
  void coleta(const QString& texto);
  // A lesson reached the player: its answers start from none, and they are
  // the current script's.
  void novaAula();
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
  // The answers of the lesson the player shows, and its script.
  LessonAnswers aula_;
  qint32 roteiroDaAula_ = 0;
  bool playerComAula_ = false;
};

}  // namespace tavelo::manager
