#include "manager/core/answer_log.h"

#include "common/db/bd.h"
#include "manager/core/state.h"

namespace tavelo::manager {

AnswerLog::AnswerLog(BD& cadastro, ManagerState& state, std::function<bool()> openCadastro)
    : bd_(cadastro),
      st_(state),
      abreCadastro_(std::move(openCadastro)),
      writer_(cadastro),
      respostas_(st_.Respostas, writer_, [this] {
        return AnswerOwner{st_.AlunoAtual, st_.ClasseAtual, st_.RoteiroAtual, 0, QString()};
      }) {
  writer_.setOpener([this] { return st_.CadastroAberto || (abreCadastro_ && abreCadastro_()); });
}

void AnswerLog::GravaLog(const QString& dadas) {
  // Callers pass the collection itself: a run with answers is their owner's row.
  if (!dadas.isEmpty()) {
    if (respostas_.write()) st_.runLogged = true;
    return;
  }
  // A run without answers still has its row, once.
  if (st_.runLogged) return;
  if (respostas_.write()) st_.runLogged = true;
}

void AnswerLog::novaExecucao(bool roteiro) {
  st_.runLogged = false;
  if (roteiro) respostas_.newRun();
}

void AnswerLog::trocaAluno(qint32 aluno, qint32 classe, const std::function<bool()>& askPlayer) {
  if (aluno == st_.AlunoAtual && classe == st_.ClasseAtual) return;
  respostas_.pupilChanges(st_.hWndRuvo, askPlayer, [&] {
    st_.AlunoAtual = aluno;
    st_.ClasseAtual = classe;
  });
  // The new pupil's (or class's) part of the run gets its own row.
  st_.runLogged = false;
}

void AnswerLog::LeLogAluno() {
  if (st_.AlunoAtual == 0) return;
  if (!st_.CadastroAberto) {
    // Opening the database runs LeLogAluno itself.
    if (abreCadastro_) abreCadastro_();
    return;
  }
  // Nothing of the manager reads these rows back: a read that fails is only
  // logged (never a box in the pupil's way), and the next pupil reads again.
  if (!bd_.openWithParameters(QStringLiteral("Select TOP 20 * from LG_LogAulas where LG_Aluno=? and "
                                             "LG_Classe=? order by LG_Data DESC"),
                              QStringLiteral("RSLog"), {st_.AlunoAtual, st_.ClasseAtual}, 1, 3, 1, false))
    bd_.Log(QStringLiteral("RSLog não pôde ser lido para o aluno %1").arg(st_.AlunoAtual));
}

}  // namespace tavelo::manager
