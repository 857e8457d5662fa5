/*
 * Plays a pupil in the player against a hub under test and then checks the hub's lesson log
 * against what the pupil answered. AlunoNoPlayer numbers each answer from kPrimeiroSegundo, stamps
 * it with its pupil, class and script, and remembers which reports the hub took.
 * verificaSequenciaDoAluno walks a random run of pupil, teacher and other-program moves chosen
 * through escolhe, follows each lesson the hub sends the player, then closes the hub and hands its
 * log lines to verificaLog. verificaLog requires that each taken answer with a pupil and script is
 * logged exactly once under its owner, and that nothing else of the pupil's numbers is logged.
 */
#include "support/answer_oracle.h"

#include <QRegularExpression>

#include "common/transport/cod_mensagem.h"

namespace tavelo::test {
namespace {

// The pupil's answers are numbered from here on, so that no other number of
// a row (a reward count, a script code) reads as one of them.
constexpr int kPrimeiroSegundo = 100001;

QString dono(const DonoResposta& d) {
  return QStringLiteral("pupil %1, class %2, script %3").arg(d.aluno).arg(d.classe).arg(d.roteiro);
}

}  // namespace

// serial_ is not reset here, so answer numbers stay unique across lessons. Already reported
// answers in relatadas_ are kept too.
void AlunoNoPlayer::novaAula(qint32 roteiro) {
  temAula_ = true;
  atividade_ = true;
  roteiro_ = roteiro;
  respostas_.clear();
}

// Ignored while the activity is stopped. The record is "number,A;" or "number,E;", for example
// "100001,A;" for a first right answer. The owner is fixed now, under the lesson's script.
void AlunoNoPlayer::responde(bool certo, qint32 aluno, qint32 classe) {
  if (!atividade_) return;
  respostas_ << qMakePair(QStringLiteral("%1,%2;").arg(kPrimeiroSegundo + serial_++).arg(certo ? 'A' : 'E'),
                          DonoResposta{aluno, classe, roteiro_});
}

// Two answers, no extra and 0 rewards give "100001,A;100002,E;;;0".
QString AlunoNoPlayer::texto(const QString& extra, int recompensas) const {
  QString t;
  for (const auto& [r, dono] : respostas_) t += r;
  return t + QLatin1Char(';') + extra + QLatin1Char(';') + QString::number(recompensas);
}

bool AlunoNoPlayer::temNaoRelatadas() const {
  for (const auto& [r, dono] : respostas_)
    if (!relatadas_.contains(r)) return true;
  return false;
}

// Answers are marked reported only when the hub took the text, and each keeps its first owner.
// parar stops the activity even on a refusal, and the answers stay in the list so that a later
// report resends them.
void AlunoNoPlayer::reportou(bool levou, bool parar) {
  if (levou)
    for (const auto& [r, dono] : respostas_)
      if (!relatadas_.contains(r)) relatadas_.insert(r, dono);
  if (parar) atividade_ = false;
}

QString verificaLog(const QList<LinhaLogAulas>& linhas, const QMap<QString, DonoResposta>& relatadas) {
  // Where each of the pupil's answers stands: every record of a row whose
  // seconds are the pupil's numbers, as often as it appears.
  static const QRegularExpression registro(QStringLiteral("(?<![0-9])([0-9]{6,}),([AE]);"));
  QMap<QString, QList<int>> onde;
  for (int i = 0; i < linhas.size(); ++i) {
    for (auto m = registro.globalMatch(linhas[i].resp); m.hasNext();) {
      const QRegularExpressionMatch r = m.next();
      // Six-digit numbers below the first answer, such as 099999, are not the pupil's.
      if (r.captured(1).toLongLong() < kPrimeiroSegundo) continue;
      onde[r.captured(1) + QLatin1Char(',') + r.captured(2) + QLatin1Char(';')] << i;
    }
  }
  for (auto it = relatadas.cbegin(); it != relatadas.cend(); ++it) {
    const DonoResposta& d = it.value();
    const QList<int> achadas = onde.value(it.key());
    // An answer with no pupil or no script must not reach the log at all.
    const bool registrada = d.aluno > 0 && d.roteiro > 0;
    if (!registrada) {
      if (!achadas.isEmpty())
        return QStringLiteral("answer %1 of %2 (no pupil or no script code) is logged: %3")
            .arg(it.key(), dono(d), linhas[achadas[0]].resp);
      continue;
    }
    if (achadas.isEmpty()) return QStringLiteral("answer %1 of %2 is lost").arg(it.key(), dono(d));
    if (achadas.size() > 1)
      return QStringLiteral("answer %1 of %2 is logged %3 times").arg(it.key(), dono(d)).arg(achadas.size());
    const LinhaLogAulas& l = linhas[achadas[0]];
    if (l.aluno != d.aluno || l.classe != d.classe || l.roteiro != d.roteiro)
      return QStringLiteral("answer %1 of %2 is logged under %3: %4")
          .arg(it.key(), dono(d), dono(DonoResposta{l.aluno, l.classe, l.roteiro}), l.resp);
  }
  // Any logged pupil number the hub never took is a failure, including answers whose report was
  // refused.
  for (auto it = onde.cbegin(); it != onde.cend(); ++it)
    if (!relatadas.contains(it.key()))
      return QStringLiteral("answer %1, never given as it stands, is logged: %2")
          .arg(it.key(), linhas[it.value()[0]].resp);
  return QString();
}

// escolhe(n) must return a value in [0, n), because it indexes the move lists. diario, when not
// null, collects a line for each move.
QString verificaSequenciaDoAluno(HubSobTeste& hub, const std::function<int(int)>& escolhe, int passos,
                                 QStringList* diario) {
  AlunoNoPlayer aluno;
  DonoResposta escolhido = hub.inicio();  // the pupil and class the teacher chose
  qint32 roteiro = 0;                     // the script the teacher started last
  // The baseline for acompanha, which uses a change in this count to spot a new lesson.
  int aulas = hub.aulasDoPlayer();
  int recusas = 0;  // the log's writes fail once: refused, then taken again
  auto anota = [diario](const QString& s) {
    if (diario) *diario << s;
  };
  // A lesson the hub sent the player since the last look is the running script's.
  auto acompanha = [&] {
    const int n = hub.aulasDoPlayer();
    if (n == aulas) return;
    aulas = n;
    aluno.novaAula(roteiro);
    anota(QStringLiteral("  (the player shows a lesson of script %1)").arg(roteiro));
  };
  // One report in four carries the extra "MEMO". The hub may answer a report with a lesson, hence
  // acompanha.
  auto relata = [&](quint32 codigo, int recompensas, bool parar) {
    const QString extra = escolhe(4) == 0 ? QStringLiteral("MEMO") : QString();
    const QString texto = aluno.texto(extra, recompensas);
    anota(QStringLiteral("%1 \"%2\"").arg(codigo).arg(texto));
    const bool levou = hub.recebe(codigo, texto);
    aluno.reportou(levou, parar);
    acompanha();
  };
  // A hub whose pupil or class changes asks the player for what it has not
  // reported: the player sends it at once, inside the ask.
  hub.quandoPerguntado([&] {
    if (!aluno.temNaoRelatadas()) return;
    anota(QStringLiteral("  (the hub asks the player for its answers)"));
    relata(MSG_HISTORICO, escolhe(3), false);
  });

  enum Lance {
    Certa,
    Errada,
    Reinicia,
    TempoEsgotado,
    Proxima,
    Anterior,
    Encerra,
    PedeAula,
    Aluno,
    Classe,
    Roteiro,
    Bloco,
    Gravacoes,
    OutroPrograma,
    Outro
  };
  // With the activity running the pupil's moves come most often, the
  // teacher's and the other programs' now and then; with the activity stopped
  // only the panel's buttons are left to the pupil; without a lesson the
  // teacher starts a script.
  static const QList<Lance> comAtividade{Certa,   Certa,    Certa,     Certa,         Certa,   Errada,
                                         Errada,  Reinicia, Reinicia,  TempoEsgotado, Proxima, Proxima,
                                         Proxima, Anterior, Encerra,   PedeAula,      Aluno,   Classe,
                                         Roteiro, Bloco,    Gravacoes, OutroPrograma, Outro};
  static const QList<Lance> comAula{Proxima, Proxima, Proxima, Anterior,  Encerra,       PedeAula,
                                    Aluno,   Classe,  Roteiro, Gravacoes, OutroPrograma, Outro};
  static const QList<Lance> semAula{Roteiro, Roteiro, Roteiro,   Roteiro,       Bloco,
                                    Aluno,   Classe,  Gravacoes, OutroPrograma, Outro};
  for (int passo = 0; passo < passos; ++passo) {
    const QList<Lance>& lances = aluno.atividade() ? comAtividade : aluno.temAula() ? comAula : semAula;
    switch (lances[escolhe(int(lances.size()))]) {
      case Certa:
      case Errada: {
        const bool certo = escolhe(3) != 0;
        if (aluno.atividade()) {
          aluno.responde(certo, escolhido.aluno, escolhido.classe);
          anota(certo ? QStringLiteral("the pupil answers right")
                      : QStringLiteral("the pupil answers wrong"));
        }
        break;
      }
      case Reinicia:
      case TempoEsgotado: {
        if (!aluno.atividade()) break;
        const bool fim = escolhe(2) == 0;
        anota(fim ? QStringLiteral("the time runs out") : QStringLiteral("the activity starts again"));
        // The player reports only when the lesson has answers.
        if (aluno.temRespostas())
          relata(MSG_HISTORICO, escolhe(3), fim);
        else if (fim)
          aluno.reportou(false, true);
        break;
      }
      case Proxima:
      case Anterior:
      case Encerra: {
        if (!aluno.temAula()) break;
        // k 0 to 2 gives the next lesson, 3 the previous one and 4 the end. Each stops the
        // activity with 0 rewards.
        const int k = escolhe(5);
        relata(k < 3 ? MSG_PROXIMA : k == 3 ? MSG_ANTERIOR : MSG_ENCERRA, 0, true);
        break;
      }
      case PedeAula: {
        if (!aluno.temAula()) break;
        const QStringList codigos = hub.aulasPorCodigo();
        if (codigos.isEmpty()) break;
        const QString c = codigos[escolhe(int(codigos.size()))];
        anota(QStringLiteral("2059 \"%1\"").arg(c));
        hub.recebe(MSG_EXECUTA_AULA, c);
        acompanha();
        break;
      }
      case Aluno:
      case Classe: {
        const bool ehAluno = escolhe(2) == 0;
        const QList<qint32> opcoes = ehAluno ? hub.alunos() : hub.classes();
        if (opcoes.isEmpty()) break;
        const qint32 n = opcoes[escolhe(int(opcoes.size()))];
        anota(QStringLiteral("%1 \"%2\"").arg(ehAluno ? MSG_ALUNO : MSG_CLASSE).arg(n));
        // The chosen pupil or class changes only when the hub accepts it.
        if (hub.recebe(ehAluno ? MSG_ALUNO : MSG_CLASSE, QString::number(n)))
          (ehAluno ? escolhido.aluno : escolhido.classe) = n;
        acompanha();
        break;
      }
      case Roteiro: {
        const int n = hub.roteiros();
        if (n <= 0) break;
        const int k = escolhe(n);
        const std::optional<qint32> iniciado = hub.clicaRoteiro(k);
        anota(
            QStringLiteral("the teacher clicks script %1: %2")
                .arg(k)
                .arg(iniciado ? QStringLiteral("script %1 runs").arg(*iniciado) : QStringLiteral("refused")));
        // Only a started script replaces roteiro, so later lessons are attributed to it.
        if (iniciado) roteiro = *iniciado;
        acompanha();
        break;
      }
      case Bloco: {
        const int n = hub.blocos();
        if (n <= 0) break;
        const int k = escolhe(n);
        anota(QStringLiteral("the teacher opens block %1").arg(k));
        hub.abreBloco(k);
        acompanha();
        break;
      }
      case Gravacoes:
        // The first Gravacoes move makes the log refuse its writes, the second restores them, and
        // no later one acts.
        if (recusas >= 2) break;
        ++recusas;
        anota(recusas == 1 ? QStringLiteral("the log refuses its writes")
                           : QStringLiteral("the log takes them again"));
        hub.recusaGravacoes(recusas == 1);
        break;
      case OutroPrograma: {
        // The calculator, the book viewer, the drawing editor and the story
        // board move the walk too, with empty texts.
        const quint32 codigo = escolhe(3) == 0 ? MSG_ANTERIOR : MSG_PROXIMA;
        anota(QStringLiteral("another lesson program sends %1 \"\"").arg(codigo));
        hub.recebe(codigo, QString());
        acompanha();
        break;
      }
      case Outro: {
        const int n = hub.outros();
        if (n <= 0) break;
        const int k = escolhe(n);
        anota(QStringLiteral("the hub's own move %1").arg(k));
        hub.outro(k, escolhe);
        acompanha();
        break;
      }
    }
    if (const QString p = hub.problemaDoPasso(); !p.isEmpty()) return p;
  }
  // A refusal still on at the end is lifted before closing, so the final writes can be taken.
  if (recusas == 1) {
    anota(QStringLiteral("the log takes its writes again"));
    hub.recusaGravacoes(false);
  }
  anota(QStringLiteral("the program closes"));
  hub.encerra();
  // The hook is cleared because its lambda refers to locals of this function.
  hub.quandoPerguntado({});
  return verificaLog(hub.linhas(), aluno.relatadas());
}

}  // namespace tavelo::test
