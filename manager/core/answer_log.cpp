#include "manager/core/answer_log.h"

#include <QDateTime>

#include "common/db/bd.h"
#include "common/util/clock.h"
#include "manager/core/state.h"

namespace tavelo::manager {

AnswerLog::AnswerLog(BD& cadastro, ManagerState& state, std::function<bool()> openCadastro)
    : bd_(cadastro), st_(state), abreCadastro_(std::move(openCadastro)), writer_(cadastro) {
  writer_.setOpener([this] { return st_.CadastroAberto || (abreCadastro_ && abreCadastro_()); });
}

void AnswerLog::coleta(const QString& texto, int licao) {
  // A restart's result and the lesson's end carry the same answers: only
  // what is new counts.
  LessonAnswers& aula = licoes_.answers(licao);
  const QString novas = aula.take(texto);
  if (novas.isEmpty() || st_.AlunoAtual <= 0) return;
  const qint32 roteiro = roteiroDaAula_.value(licao, st_.RoteiroAtual);
  if (roteiro != st_.RoteiroAtual) {
    // A lesson of a script that another has replaced, reported late: that
    // run's row was written when the next script started, so these answers
    // make a row of their own, under it, and the running script's are left
    // as they are.
    QString linha;
    aula.append(linha, novas);
    writer_.write(LogRun{st_.AlunoAtual, st_.ClasseAtual, roteiro, linha, Clock::now()});
    return;
  }
  // Answers of another pupil or class are logged before these join.
  if (!st_.Respostas.isEmpty() && st_.respostasAluno > 0 &&
      (st_.respostasAluno != st_.AlunoAtual || st_.respostasClasse != st_.ClasseAtual ||
       st_.respostasRoteiro != roteiro))
    GravaLog(st_.Respostas);
  if (st_.Respostas.isEmpty()) {
    st_.respostasAluno = st_.AlunoAtual;
    st_.respostasClasse = st_.ClasseAtual;
    st_.respostasRoteiro = roteiro;
  }
  aula.append(st_.Respostas, novas);
}

int AnswerLog::enviandoAula() {
  const int n = licoes_.sending();
  roteiroDaAula_.insert(n, st_.RoteiroAtual);
  // Only the lessons whose reports may still come are looked at.
  while (roteiroDaAula_.size() > 16) roteiroDaAula_.erase(roteiroDaAula_.begin());
  return n;
}

void AnswerLog::GravaLog(const QString& dadas) {
  const QString respostas = dadas;  // callers pass the collection itself, emptied below
  LogRun run;
  const bool comRespostas = !respostas.isEmpty();
  if (comRespostas && st_.respostasAluno > 0) {
    run.aluno = st_.respostasAluno;
    run.classe = st_.respostasClasse;
    run.roteiro = st_.respostasRoteiro;
  } else {
    run.aluno = st_.AlunoAtual;
    run.classe = st_.ClasseAtual;
    run.roteiro = st_.RoteiroAtual;
  }
  // The answers leave the collection here: from now on they are the writer's,
  // kept by it until they are stored.
  st_.Respostas.clear();
  st_.respostasAluno = 0;
  if (run.aluno <= 0) return;
  if (!comRespostas && st_.runLogged) return;
  run.respostas = respostas;
  run.data = Clock::now();
  st_.runLogged = true;
  writer_.write(run);
}

void AnswerLog::novaExecucao() { st_.runLogged = false; }

void AnswerLog::trocaAluno(qint32 aluno, qint32 classe) {
  if (aluno == st_.AlunoAtual && classe == st_.ClasseAtual) return;
  if (!st_.Respostas.isEmpty()) GravaLog(st_.Respostas);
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
