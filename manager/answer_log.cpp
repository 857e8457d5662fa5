/*
 * Writes and reads the pupil's answer log on the alias "RSLog". Both methods first make sure the
 * pupils' database is open through the opener callback. The row is added through "RSLog", the set
 * that LeLogAluno opens.
 */
#include "manager/answer_log.h"

#include <QCoreApplication>
#include <QDateTime>

#include "common/db/bd.h"
#include "manager/kestal_state.h"

namespace tavelo::kestal {

void AnswerLog::GravaLog(const QString& respostas) {
  if (st_.AlunoAtual != 0) {
    // Unlike LeLogAluno, GravaLog goes on after opening the database, and then writes only if
    // "RSLog" now exists.
    if (!st_.CadastroAberto) abreCadastro_();
    const QString log = QStringLiteral("RSLog");
    // The pupil's database may have failed to open: then there is no set to add to.
    if (bd_.ExisteAlias(log)) {
      bd_.TransacaoInicio();
      bd_.RegistroAdiciona(log);
      bd_.RegistroTroca(QStringLiteral("LG_Aluno"), st_.AlunoAtual, log);
      bd_.RegistroTroca(QStringLiteral("LG_Classe"), st_.ClasseAtual, log);
      bd_.RegistroTroca(QStringLiteral("LG_Data"), QDateTime::currentDateTime(), log);
      bd_.RegistroTroca(QStringLiteral("RO_Cod"), st_.RoteiroAtual, log);
      bd_.RegistroTroca(QStringLiteral("LG_Resp"), respostas, log);
      bd_.RegistroAtualiza(log);
      bd_.TransacaoFim();
    }
  }
  // The answers are cleared whether or not a row was written, so a run without a pupil loses them.
  st_.Respostas.clear();
}

void AnswerLog::LeLogAluno() {
  if (st_.AlunoAtual == 0) return;
  if (!st_.CadastroAberto) {
    // Opening the database runs LeLogAluno itself.
    abreCadastro_();
    return;
  }
  bd_.openWithParameters(QStringLiteral("Select TOP 20 * from LG_LogAulas where LG_Aluno=? and LG_Classe=? "
                                        "order by LG_Data DESC"),
                         QStringLiteral("RSLog"), {st_.AlunoAtual, st_.ClasseAtual}, 1, 3, 1);
  QCoreApplication::processEvents();
}

}  // namespace tavelo::kestal
