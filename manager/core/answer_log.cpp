#include "manager/core/answer_log.h"

#include "common/db/bd.h"
#include "manager/core/state.h"

namespace tavelo::manager {

AnswerLog::AnswerLog(BD& cadastro, ManagerState& state, std::function<bool(QString*)> openCadastro)
    : bd_(cadastro),
      st_(state),
      abreCadastro_(std::move(openCadastro)),
      writer_(cadastro),
      respostas_(st_.Respostas, writer_, [this] {
        return AnswerOwner{st_.AlunoAtual, st_.ClasseAtual, st_.RoteiroAtual, 0, QString()};
      }) {
  writer_.setOpenerWithCause(
      [this](QString& motivo) { return st_.CadastroAberto || (abreCadastro_ && abreCadastro_(&motivo)); });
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

void AnswerLog::novaExecucao(bool roteiro, qint32 de) {
  st_.runLogged = false;
  if (!roteiro) return;
  // The run before keeps what its lessons carried: only the new run's lessons
  // are its starter's pupil's.
  iniciador_ = de;
  Informado dito;
  if (de != 0)
    for (const auto& [janela, d] : informados_)
      if (janela == de) dito = d;
  st_.AlunoAtual = dito.aluno.value_or(st_.AlunoInformado);
  st_.ClasseAtual = dito.classe.value_or(st_.ClasseInformada);
  respostas_.newRun();
}

AnswerLog::Informado& AnswerLog::informado(qint32 de) {
  for (auto it = informados_.begin(); it != informados_.end(); ++it)
    if (it->first == de) {
      // The latest to tell goes last, so that the oldest is the one let go.
      auto entrada = *it;
      informados_.erase(it);
      informados_.push_back(entrada);
      return informados_.back().second;
    }
  // The oldest word goes first: a window gone is never heard again, and the
  // lesson runner tells its pupil anew with every script it starts.
  constexpr std::size_t kJanelas = 32;
  while (informados_.size() >= kJanelas) informados_.pop_front();
  informados_.push_back({de, Informado{}});
  return informados_.back().second;
}

void AnswerLog::informaAluno(qint32 de, qint32 aluno, const std::function<bool()>& askPlayer) {
  st_.AlunoInformado = aluno;
  if (de == 0) return;
  Informado& dito = informado(de);
  dito.aluno = aluno;
  // The manager's own word is one program's pupil and class, never one's
  // pupil in the other's class when their messages cross.
  if (dito.classe) st_.ClasseInformada = *dito.classe;
  if (de == iniciador_) trocaAluno(aluno, st_.ClasseAtual, askPlayer);
}

void AnswerLog::informaClasse(qint32 de, qint32 classe, const std::function<bool()>& askPlayer) {
  st_.ClasseInformada = classe;
  if (de == 0) return;
  Informado& dito = informado(de);
  dito.classe = classe;
  if (dito.aluno) st_.AlunoInformado = *dito.aluno;
  if (de == iniciador_) trocaAluno(st_.AlunoAtual, classe, askPlayer);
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
    if (abreCadastro_) abreCadastro_(nullptr);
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
