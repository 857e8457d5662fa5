// The reward and punishment rules of right and wrong answers, run with a
// recorder in place of the panel, the sounds and the hub.
#include <QStringList>

#include <gtest/gtest.h>

#include "player/core/answers/regras_resposta.h"

QT_BEGIN_NAMESPACE
// Readable failures: a list prints as its items joined by "|".
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QLatin1Char('|')).toStdString(); }
QT_END_NAMESPACE

namespace tavelo::player {
namespace {

class Recorder : public AnswerEffects {
 public:
  explicit Recorder(const CoreState* nucleo = nullptr) : n_(nucleo) {}
  QStringList log;
  bool grava = false;
  int sorte = 1;
  // The lesson ends during the wait of this effect (as logged); empty: never.
  QString fimNaEspera;
  // Whether the next lesson was marked as asked for when it was asked for.
  bool pedidaAoPedir = false;
  void registra(bool certo) override { log << (certo ? "A" : "E"); }
  bool gravaMarcado() override { return grava; }
  // No sound is left playing.
  bool semSom = true;
  void tocaSom(const QString& nome) override {
    if (nome.isEmpty()) return;  // an empty name plays nothing
    log << "som " + nome;
    semSom = false;
  }
  void paraSom() override { semSom = true; }
  void mostraRecompensa(int indice, bool comSom) override {
    log << QStringLiteral("reco %1%2").arg(indice).arg(comSom ? "" : " mudo");
  }
  void mostraPunicao(int indice) override { log << QStringLiteral("puni %1").arg(indice); }
  void limpaImagem(int jogador, int indice) override {
    log << QStringLiteral("apaga %1 %2").arg(jogador).arg(indice);
  }
  void limpaLinha(int jogador) override { log << QStringLiteral("limpa %1").arg(jogador); }
  void executaAcoes(const QString& texto) override { log << "acao " + texto; }
  void proximaAula() override {
    log << "proxima";
    if (n_) pedidaAoPedir = n_->Proxima_Pedida;
  }
  void beep() override { log << "beep"; }
  int sorteia(int n) override { return std::min(sorte, n); }
  bool licaoSegue() override { return fimNaEspera.isEmpty() || !log.contains(fimNaEspera); }

 private:
  const CoreState* n_;
};

CoreState nucleoCom(int max, int inc, int puni) {
  CoreState n;
  n.Cfg.Max_Reco = static_cast<qint16>(max);
  n.Cfg.Inc_Reco = static_cast<qint16>(inc);
  n.Cfg.Inc_Puni = static_cast<qint16>(puni);
  return n;
}

TEST(RewardRules, FiveRightAnswersFillTheRowAndMoveOn) {
  CoreState n = nucleoCom(5, 1, 1);
  Recorder r(&n);
  for (int i = 0; i < 5; ++i) applyRightAnswer(n, true, r);
  EXPECT_EQ(r.log, (QStringList{"A", "reco 0", "A", "reco 1", "A", "reco 2", "A", "reco 3", "A", "reco 4",
                                "limpa 1", "proxima"}));
  EXPECT_EQ(n.Recompensas1, 0);
  EXPECT_TRUE(n.Proxima_Pedida);
  // Marked before the request: the lesson the request brings starts from a
  // flag it can clear, never one set after it has started.
  EXPECT_TRUE(r.pedidaAoPedir);
  EXPECT_FALSE(n.Ocupado);
}

// The lesson ends (its time limit) during one of the feedback's waits: nothing
// after that wait acts, neither on the rows nor towards the hub; the sound of
// the feedback stops with it, and a reward drawn but not counted leaves the row.
TEST(RewardRules, FeedbackStopsAtTheWaitThatFoundItsLessonOver) {
  struct Case {
    const char* name;
    int max, inc, conta;
    bool certo, grava;
    const char* fim;
    QStringList log;
    int fica;
  };
  const Case cases[] = {
      {"LastRewardsFlight", 5, 1, 4, true, false, "reco 4", {"A", "som palmas", "reco 4", "apaga 1 4"}, 4},
      {"SecondOfTwoRewards", 5, 2, 2, true, false, "reco 2", {"A", "som palmas", "reco 2", "apaga 1 2"}, 2},
      {"FullRowsAction", 5, 1, 5, true, true, "acao viva", {"A", "acao viva"}, 5},
      // Image 0 still stands for the seven rewards counted before.
      {"AboveFivesFlight", 8, 1, 7, true, true, "reco 0", {"A", "som palmas", "reco 0"}, 7},
      {"AboveFivesFirstFlight", 8, 1, 0, true, true, "reco 0", {"A", "som palmas", "reco 0", "apaga 1 0"}, 0},
      {"FirstOfTwoPunishments", 5, 2, 2, false, false, "puni 1", {"E", "som buzina", "puni 1"}, 1},
      {"AboveFivesErrorAction", 8, 1, 3, false, false, "acao erro", {"E", "acao erro"}, 3},
  };
  for (const Case& c : cases) {
    CoreState n = nucleoCom(c.max, c.inc, 2);
    const qint16 conta = static_cast<qint16>(c.conta);
    n.Recompensas1 = conta;
    n.Cfg.Som_Puni = QStringLiteral("buzina");
    n.Cfg.Som_Reco = QStringLiteral("palmas");
    n.Cfg.Acoes_Acerto.entrada[1] = QStringLiteral("viva");
    n.Cfg.Acoes_Acerto.quantidade = 1;
    n.Cfg.Acoes_Erro.entrada[1] = QStringLiteral("erro");
    n.Cfg.Acoes_Erro.quantidade = 1;
    Recorder r(&n);
    r.grava = c.grava;
    r.fimNaEspera = QString::fromLatin1(c.fim);
    if (c.certo)
      applyRightAnswer(n, true, r);
    else
      applyWrongAnswer(n, r);
    EXPECT_EQ(r.log, c.log) << c.name;
    EXPECT_TRUE(r.semSom) << c.name << ": the sound plays on into whatever comes next";
    EXPECT_EQ(n.Recompensas1, c.fica) << c.name;
    EXPECT_FALSE(n.Proxima_Pedida) << c.name;
    EXPECT_FALSE(n.Ocupado) << c.name;
  }
}

TEST(RewardRules, TheRowFillsFromTheRight) {
  CoreState n = nucleoCom(3, 1, 1);
  n.Cfg.Som_Reco = QStringLiteral("palmas");
  Recorder r;
  applyRightAnswer(n, true, r);
  applyRightAnswer(n, false, r);
  applyRightAnswer(n, true, r);
  EXPECT_EQ(r.log, (QStringList{"A", "som palmas", "reco 2", "A", "reco 3 mudo", "A", "som palmas", "reco 4",
                                "limpa 1", "proxima"}));
}

TEST(RewardRules, SeveralRewardsPerAnswerStopAtTheRowsEnd) {
  CoreState n = nucleoCom(5, 2, 1);
  n.Recompensas1 = 3;
  Recorder r;
  applyRightAnswer(n, true, r);
  EXPECT_EQ(r.log, (QStringList{"A", "reco 3", "reco 4", "limpa 1", "proxima"}));
}

TEST(RewardRules, PlayerTwoMovesOnOnlyWithTheMarksBoxTicked) {
  CoreState n = nucleoCom(5, 1, 1);
  n.Jogador = 2;
  n.Recompensas2 = 4;
  n.Cfg.Acoes_Acerto2.entrada[1] = QStringLiteral("MCI=viva");
  n.Cfg.Acoes_Acerto2.quantidade = 1;
  Recorder r;
  applyRightAnswer(n, true, r);
  EXPECT_EQ(n.Recompensas2, 5);
  EXPECT_EQ(r.log, (QStringList{"A", "reco 4"}));
  r.log.clear();
  applyRightAnswer(n, true, r);  // the row is full: an action, the row cleared, no move
  EXPECT_EQ(r.log, (QStringList{"A", "acao MCI=viva", "limpa 2"}));
  EXPECT_EQ(n.Recompensas2, 0);

  r.log.clear();
  r.grava = true;
  n.Recompensas2 = 4;
  applyRightAnswer(n, true, r);
  EXPECT_EQ(r.log, (QStringList{"A", "reco 4", "limpa 2", "proxima"}));
  EXPECT_FALSE(n.Proxima_Pedida);
}

TEST(RewardRules, AboveFiveEveryRewardUsesTheFirstImage) {
  CoreState n = nucleoCom(8, 3, 1);
  Recorder r;
  applyRightAnswer(n, true, r);
  applyRightAnswer(n, true, r);
  EXPECT_EQ(n.Recompensas1, 2);
  applyWrongAnswer(n, r);
  EXPECT_EQ(n.Recompensas1, 2);
  EXPECT_EQ(r.log, (QStringList{"A", "reco 0", "A", "reco 0", "E", "beep", "beep", "apaga 1 0"}));
  r.grava = true;
  n.Recompensas1 = 7;
  r.log.clear();
  applyRightAnswer(n, true, r);
  EXPECT_EQ(r.log, (QStringList{"A", "reco 0", "limpa 1", "proxima"}));
}

TEST(RewardRules, WrongAnswersTakeRewardsBackOrPunish) {
  struct Case {
    int max, puni, conta, acoes;
    QStringList log;
    int fica;
  };
  const Case cases[] = {
      {5, 2, 1, 0, {"E", "som buzina", "puni 0"}, 0},
      {5, 1, 3, 0, {"E", "som buzina", "puni 2"}, 2},
      {3, 1, 2, 0, {"E", "som buzina", "puni 3"}, 1},
      {5, 1, 0, 0, {"E", "beep", "beep"}, 0},
      {5, 0, 2, 2, {"E", "acao erro2"}, 2},
      {2, 1, 6, 0, {"E", "som buzina"}, 5},  // a count kept above the maximum has no image to take
  };
  for (const Case& c : cases) {
    CoreState n = nucleoCom(c.max, 1, c.puni);
    n.Recompensas1 = static_cast<qint16>(c.conta);
    n.Cfg.Som_Puni = QStringLiteral("buzina");
    n.Cfg.Acoes_Erro.entrada[1] = QStringLiteral("erro1");
    n.Cfg.Acoes_Erro.entrada[2] = QStringLiteral("erro2");
    n.Cfg.Acoes_Erro.quantidade = static_cast<qint16>(c.acoes);
    Recorder r;
    r.sorte = 2;
    applyWrongAnswer(n, r);
    EXPECT_EQ(r.log, c.log) << c.log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(n.Recompensas1, c.fica);
  }
}

TEST(RewardRules, AMaximumOfZeroTakesTheFullRowBranch) {
  CoreState n = nucleoCom(0, 1, 1);
  n.Ocupado = true;
  Recorder r;
  r.grava = true;
  applyRightAnswer(n, true, r);
  EXPECT_EQ(r.log, (QStringList{"A", "limpa 1", "proxima"}));
  EXPECT_TRUE(n.Ocupado);  // given back as found

  CoreState semReco = nucleoCom(5, 0, 1);
  Recorder s;
  applyRightAnswer(semReco, true, s);
  EXPECT_EQ(s.log, (QStringList{"A"}));
}

}  // namespace
}  // namespace tavelo::player
