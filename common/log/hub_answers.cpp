#include "common/log/hub_answers.h"

#include "common/log/answer_log_writer.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/clock.h"

namespace tavelo {

HubAnswers::HubAnswers(QString& collected, AnswerLogWriter& writer, std::function<AnswerOwner()> current)
    : collected_(collected), writer_(writer), current_(std::move(current)) {}

AnswerOwner HubAnswers::now() const {
  AnswerOwner o = current_ ? current_() : AnswerOwner{};
  o.execucao = run_;
  return o;
}

int HubAnswers::sending(qint32 janela) {
  const int n = lessons_.sending(janela);
  owners_.insert(n, now());
  // Only the lessons whose reports may still come are kept.
  while (owners_.size() > 64) owners_.erase(owners_.begin());
  return n;
}

ReportTag HubAnswers::arrives(quint32 code, qint32 de) {
  // A report answers the lesson its program showed when it came; the ready
  // message, which ends that program's lesson before, counts where it comes too.
  const int licao = lessons_.shown(de);
  if (code == MSG_DADOS_JOGO) lessons_.ready(de);
  return ReportTag{licao, owner(licao)};
}

AnswerOwner HubAnswers::owner(int n) const {
  // A lesson this hub did not send (none yet, or long gone): the owner now.
  const auto it = owners_.constFind(n);
  return it != owners_.cend() ? *it : now();
}

void HubAnswers::pupilChanges(qint32 player, const std::function<bool()>& askPlayer,
                              const std::function<void()>& change) {
  // What the player reports inside the ask is tagged as it comes: the lesson's
  // owner before the change.
  const bool asked = askPlayer && askPlayer();
  if (change) change();
  const AnswerOwner agora = now();
  for (auto it = owners_.begin(); it != owners_.end(); ++it) {
    // Lessons gone before keep theirs; the one a program shows keeps its own
    // unless its answers so far were taken first (the player asked).
    const qint32 janela = lessons_.window(it.key());
    const int shown = lessons_.shown(janela);
    if (it.key() < shown || (it.key() == shown && !(asked && janela == player))) continue;
    it->aluno = agora.aluno;
    it->classe = agora.classe;
  }
  if (!collected_.isEmpty()) write();
}

void HubAnswers::claim(bool last) {
  if (awaiting_ != run_) return;
  const AnswerOwner agora = now();
  for (auto it = owners_.begin(); it != owners_.end(); ++it)
    if (it->execucao == run_) {
      it->aluno = agora.aluno;
      it->classe = agora.classe;
    }
  if (owned_ && collectedOwner_.execucao == run_) {
    collectedOwner_.aluno = agora.aluno;
    collectedOwner_.classe = agora.classe;
  }
  claimed_ = run_;
  if (last) awaiting_ = -1;
}

void HubAnswers::collect(const ReportTag& tag, const QString& text) {
  // A restart's result and the lesson's end carry the same answers: only what
  // is new counts.
  LessonAnswers& aula = lessons_.answers(tag.licao);
  const QString novas = aula.take(text);
  if (novas.isEmpty()) return;
  AnswerOwner dono = tag.dono;
  // A run waiting for its pupil keeps what is answered under nobody; a
  // report tagged before the run was given its pupil is that pupil's.
  if (dono.aluno <= 0 && dono.execucao == run_ && (awaiting_ == run_ || claimed_ == run_))
    dono = owner(tag.licao);
  if (dono.aluno <= 0 && awaiting_ != run_) return;
  if (dono.execucao != run_) {
    // A lesson of a run that another has replaced, reported late: that run's
    // row was written when the next started, so these answers make a row of
    // their own, under it, and the running run's are left as they are.
    QString linha;
    aula.append(linha, novas);
    writeRow(dono, linha);
    return;
  }
  // Answers of another pupil, class or script are written before these join.
  if (!collected_.isEmpty() && (!owned_ || !(dono == collectedOwner_))) write();
  if (collected_.isEmpty()) {
    collectedOwner_ = dono;
    owned_ = true;
  }
  aula.append(collected_, novas);
}

AnswerOwner HubAnswers::collectedOwner() const {
  return owned_ && !collected_.isEmpty() ? collectedOwner_ : now();
}

bool HubAnswers::write() {
  const AnswerOwner dono = collectedOwner();
  // The answers leave the collection here: from now on they are the writer's,
  // kept by it until they are stored.
  const QString respostas = collected_;
  collected_.clear();
  owned_ = false;
  return writeRow(dono, respostas);
}

bool HubAnswers::writeRow(const AnswerOwner& dono, const QString& respostas) {
  if (dono.aluno <= 0 || (scriptRequired_ && dono.roteiro <= 0)) return false;
  writer_.write(LogRun{dono.aluno, dono.classe, dono.roteiro, dono.cabecalho + respostas, Clock::now()});
  return true;
}

}  // namespace tavelo
