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
  // The run's end: one that waited for its pupil and got none is nobody's.
  aguarda_ = false;
  // Callers pass the collection itself: a run with answers is their owner's row.
  if (!dadas.isEmpty()) {
    if (respostas_.write()) st_.runLogged = true;
    return;
  }
  // A run without answers still has its row, once.
  if (st_.runLogged) return;
  if (respostas_.write()) st_.runLogged = true;
}

void AnswerLog::novaExecucao(bool roteiro, qint32 de, Voz voz) {
  st_.runLogged = false;
  if (!roteiro) return;
  // The run before keeps what its lessons carried: only the new run's lessons
  // are its pupil's.
  aguarda_ = false;
  preenchedor_ = 0;
  alunoDado_ = classeDada_ = false;
  if (voz == Voz::Siltra && de != 0) {
    // The runner's script: the pupil and class it told with it.
    iniciador_ = de;
    st_.AlunoAtual = siltra_.aluno.value_or(st_.AlunoInformado);
    st_.ClasseAtual = siltra_.classe.value_or(st_.ClasseInformada);
  } else if (st_.AlunoDado || st_.AlunoInformado != 0) {
    // The manager's own: the teacher's last choice (its command line's at first).
    iniciador_ = 0;
    st_.AlunoAtual = st_.AlunoInformado;
    st_.ClasseAtual = st_.ClasseInformada;
  } else {
    // No choice yet: the pupil the runner shows, else the first word to come.
    iniciador_ = 0;
    st_.AlunoAtual = siltra_.aluno.value_or(0);
    st_.ClasseAtual = siltra_.aluno ? siltra_.classe.value_or(st_.ClasseInformada) : st_.ClasseInformada;
    aguarda_ = !siltra_.aluno;
  }
  respostas_.newRun();
  if (aguarda_) respostas_.awaitPupil();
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
  // The oldest word goes first: a window gone is never heard again.
  constexpr std::size_t kJanelas = 32;
  while (informados_.size() >= kJanelas) informados_.pop_front();
  informados_.push_back({de, Informado{}});
  return informados_.back().second;
}

void AnswerLog::informaAluno(qint32 de, Voz voz, qint32 aluno, const std::function<bool()>& askPlayer) {
  informa(de, voz, true, aluno, askPlayer);
}

void AnswerLog::informaClasse(qint32 de, Voz voz, qint32 classe, const std::function<bool()>& askPlayer) {
  informa(de, voz, false, classe, askPlayer);
}

void AnswerLog::informa(qint32 de, Voz voz, bool aluno, qint32 valor,
                        const std::function<bool()>& askPlayer) {
  // The block runner's pupil is its own runs'.
  if (voz == Voz::Hub) return;
  if (voz == Voz::Siltra) {
    (aluno ? siltra_.aluno : siltra_.classe) = valor;
  } else {
    // The teacher's choice is the manager's own, one program's pupil and
    // class together, never one's pupil in the other's class when their
    // messages cross.
    Informado& dito = informado(de);
    (aluno ? dito.aluno : dito.classe) = valor;
    if (dito.aluno) {
      st_.AlunoInformado = *dito.aluno;
      st_.AlunoDado = true;
    }
    if (dito.classe) st_.ClasseInformada = *dito.classe;
  }
  const qint32 novoAluno = aluno ? valor : st_.AlunoAtual;
  const qint32 novaClasse = aluno ? st_.ClasseAtual : valor;
  // A run waiting for its pupil is the first word's, from its start.
  if (aguarda_ && preenchedor_ != 0 && preenchedor_ != de) aguarda_ = false;
  if (aguarda_) {
    preenchedor_ = de;
    (aluno ? alunoDado_ : classeDada_) = true;
    // A word's two parts come one right after the other: the run has its
    // pupil once both have come.
    aguarda_ = !(alunoDado_ && classeDada_);
    st_.AlunoAtual = novoAluno;
    st_.ClasseAtual = novaClasse;
    respostas_.claim(!aguarda_);
    return;
  }
  const bool propria = iniciador_ == 0;
  if ((propria && voz == Voz::Professor) || (!propria && de == iniciador_))
    trocaAluno(novoAluno, novaClasse, askPlayer);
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
