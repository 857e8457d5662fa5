#pragma once
// The answer log seen from the pupil's side, for both hubs (the block runner
// and the script manager).
//
// A pupil plays lessons in the player while the teacher chooses pupils,
// classes, scripts and blocks. The player shows the last lesson a hub sent
// it; while its activity runs the pupil answers, and the activity may start
// again (F2, a mode change, a step of the lesson) or its time may run out:
// both report every answer of the lesson so far with 2111, and the time's end
// stops the activity. Next, previous and end (2069, 2070, 2071) stop the
// activity and carry every answer of the lesson again; the panel's buttons
// still work afterwards and send the same answers once more. A lesson may ask
// for another by its code (2059); the other lesson programs move the walk
// with empty texts. The answer log refuses its writes once for a while.
//
// Each answer the player reported belongs to the script whose lesson it was
// given in, and to the pupil and class the teacher had chosen when the pupil
// gave it: a hub whose pupil or class changes asks the player first for what
// it has not reported. The log must hold it exactly once, in a row of those
// three, when the pupil and the script code are above 0, and in no row
// otherwise. Answers the player never reported (its lesson replaced before
// it sent anything) never reached a hub and are in no row either. Every
// answer's seconds are unique over a sequence, so that the rows show where
// each went.
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace tavelo::test {

// Whose an answer is.
struct DonoResposta {
  qint32 aluno = 0;
  qint32 classe = 0;
  qint32 roteiro = 0;
};

// A row of LG_LogAulas as read back.
struct LinhaLogAulas {
  qint32 aluno = 0;
  qint32 classe = 0;
  qint32 roteiro = 0;
  QString resp;
};

// The pupil at the player.
class AlunoNoPlayer {
 public:
  // The hub sent the player a lesson of `roteiro`: its activity runs, with no answers.
  void novaAula(qint32 roteiro);
  bool temAula() const { return temAula_; }
  bool atividade() const { return atividade_; }
  // The pupil answers in the activity running (nothing when none runs), as
  // the pupil and class the teacher chose now.
  void responde(bool certo, qint32 aluno, qint32 classe);
  // The text the player sends now: the lesson's answers, ";", the extra
  // text, ";" and the reward count.
  QString texto(const QString& extra, int recompensas) const;
  bool temRespostas() const { return !respostas_.isEmpty(); }
  // Answers of the lesson that no text the hub took has brought yet.
  bool temNaoRelatadas() const;
  // The text built last went to the hub and was taken (levou) or not. parar:
  // the activity stops (it does whether the hub took the text or not).
  void reportou(bool levou, bool parar);
  // The answers that reached a hub, each with its owner ("secs,A;" or "secs,E;").
  const QMap<QString, DonoResposta>& relatadas() const { return relatadas_; }

 private:
  bool temAula_ = false;
  bool atividade_ = false;
  qint32 roteiro_ = 0;
  // The lesson's answer records so far, each with whose it is.
  QList<QPair<QString, DonoResposta>> respostas_;
  QMap<QString, DonoResposta> relatadas_;
  int serial_ = 0;
};

// What is wrong with the rows for the answers that reached a hub; empty when
// nothing.
QString verificaLog(const QList<LinhaLogAulas>& linhas, const QMap<QString, DonoResposta>& relatadas);

// The hub under test, as a sequence drives it.
class HubSobTeste {
 public:
  virtual ~HubSobTeste() = default;
  // The pupil and class the hub starts with (before any 2109 or 2110).
  virtual DonoResposta inicio() const = 0;
  // What the player does when the hub asks it (2111) for the answers it has
  // not reported: the sequence installs it, and the hub's stand-in for the
  // player calls it inside the hub's send.
  void quandoPerguntado(std::function<void()> responde) { perguntado_ = std::move(responde); }
  // A message of the player (2059, 2069, 2070, 2071, 2111) or of the lesson
  // runner (2109, 2110) to the hub; true when it took it.
  virtual bool recebe(quint32 codigo, const QString& texto) = 0;
  // The scripts the teacher may click now; a click on script k: the code of
  // the script that runs from then on, nullopt when none starts (refused,
  // missing) and the one running goes on.
  virtual int roteiros() const = 0;
  virtual std::optional<qint32> clicaRoteiro(int k) = 0;
  // Blocks the teacher may open (none for a hub without blocks).
  virtual int blocos() const { return 0; }
  virtual void abreBloco(int) {}
  // Lesson codes a lesson may ask for (2059).
  virtual QStringList aulasPorCodigo() const = 0;
  // Pupils and classes the teacher may choose (2109, 2110), 0 among them.
  virtual QList<qint32> alunos() const = 0;
  virtual QList<qint32> classes() const = 0;
  // The writes of LG_LogAulas are refused from now on, or taken again.
  virtual void recusaGravacoes(bool recusa) = 0;
  // How many lessons the player has taken from the hub so far.
  virtual int aulasDoPlayer() const = 0;
  // What is wrong with the hub after a step, besides its log; empty when nothing.
  virtual QString problemaDoPasso() { return QString(); }
  // Moves of the hub's own that bring no answers (other codes, junk texts);
  // how many, and move k.
  virtual int outros() const { return 0; }
  virtual void outro(int, const std::function<int(int)>&) {}
  // The program closes: its last chance to write.
  virtual void encerra() = 0;
  virtual QList<LinhaLogAulas> linhas() = 0;

 protected:
  std::function<void()> perguntado_;
};

// Runs one sequence of at most `passos` steps, each chosen by escolhe(n) (a
// number in [0, n)), through the hub, closes it and checks its rows. Every
// step done is appended to *diario. Empty when the log holds every answer
// as it must.
QString verificaSequenciaDoAluno(HubSobTeste& hub, const std::function<int(int)>& escolhe, int passos,
                                 QStringList* diario);

}  // namespace tavelo::test
