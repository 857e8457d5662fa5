// Answers, rewards and stopping a lesson: the widget-free rules of
// regras_resposta, with the control panel's reward rows behind PlayerWindows.
#include <QTime>

#include "common/util/clock.h"
#include "common/util/clock_text.h"
#include "player/core/answers/regras_resposta.h"
#include "player/core/answers/respostas.h"
#include "player/core/player_core.h"

namespace tavelo::player {

// The answer rules' effects on the real panel, services and hub.
class CoreAnswerEffects : public AnswerEffects {
 public:
  explicit CoreAnswerEffects(PlayerCore& nucleo) : c_(nucleo), licao_(nucleo.lessonMark()) {}
  void registra(bool certo) override { c_.recordAnswer(certo); }
  bool gravaMarcado() override { return c_.janelas_->marksChecked(); }
  void tocaSom(const QString& nome) override { c_.playSoundByName(nome); }
  void paraSom() override { c_.servicos_.Para_Som(); }
  void mostraRecompensa(int indice, bool comSom) override { c_.servicos_.Mostra_Recompensa(indice, comSom); }
  void mostraPunicao(int indice) override { c_.servicos_.Mostra_Punicao(indice); }
  void limpaImagem(int jogador, int indice) override { c_.janelas_->clearRewardImage(jogador, indice); }
  void limpaLinha(int jogador) override { c_.clearRewardRow(jogador); }
  void executaAcoes(const QString& texto) override { c_.Executa_Acoes(texto); }
  void proximaAula() override { c_.Proxima_Aula(); }
  void beep() override { c_.janelas_->beep(); }
  int sorteia(int n) override { return c_.Sorteia(n); }
  bool licaoSegue() override { return c_.lessonGoesOn(licao_); }

 private:
  PlayerCore& c_;
  const PlayerCore::LessonMark licao_;
};

void PlayerCore::recordAnswer(bool certo) {
  const qint64 segundos = n_.Inicio_Resposta.isValid() ? n_.Inicio_Resposta.elapsed() / 1000 : 0;
  if (n_.Jogadores > 0) {
    const QString nome1 = janelas_->pupilName(1);
    const QString nome2 = janelas_->pupilName(2);
    if (n_.Jogador >= 1 && (!nome1.isEmpty() || !nome2.isEmpty())) {
      const QString caixa = n_.Jogador == 2 ? nome2 : nome1;
      n_.Respostas += answerRecord(segundos, certo, n_.Jogadores, playerName(caixa));
    }
  } else {
    n_.Respostas += answerRecord(segundos, certo, 0, QString());
  }
  Grava_Marca(certo ? 21 : 20, QString());
  Marca_Tempo();
}

void PlayerCore::clearRewardRow(int jogador) {
  if (!janelas_->clearRewardRow(jogador)) return;
  // A form that keeps state tied to player 1's row hears of its clearing.
  if (jogador == 1) janelas_->rewardsCleared();
}

QLabel* PlayerCore::Imagem_Recompensa(int jogador, int k) { return janelas_->rewardImage(jogador, k); }

void PlayerCore::Marca_Tempo() { n_.Inicio_Resposta.start(); }

void PlayerCore::Grava_Marca(int codigo, const QString& texto) {
  // The box ticked without a file to write to (an empty AM item) records nothing.
  if (!janelas_->marksChecked() || n_.Arq_Marcas.isEmpty()) return;
  // A mark that cannot be written beeps and waits: every later mark writes it first.
  if (!marcas_.write(n_.Arq_Marcas, marksLine(Clock::time(), codigo, texto))) janelas_->beep();
}

// A stopped lesson takes no answer: it has been reported already.
void PlayerCore::Registra_Acerto() {
  if (!lessonStopped()) recordAnswer(true);
}
void PlayerCore::Registra_Erro() {
  if (!lessonStopped()) recordAnswer(false);
}

namespace {

// While a right or wrong answer plays its feedback the pupil's clicks and keys
// are refused (the busy flag); the pointer shows it for the whole run, sounds
// and frame animations included, however the run ends.
struct BusyPointer {
  explicit BusyPointer(PlayerWindows& janelas) : janelas_(janelas) { janelas_.busyPointer(true); }
  ~BusyPointer() { janelas_.busyPointer(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  PlayerWindows& janelas_;
};

}  // namespace

void PlayerCore::Acerto(bool com_som) {
  if (lessonStopped()) return;
  BusyPointer ponteiro(*janelas_);
  CoreAnswerEffects e(*this);
  applyRightAnswer(n_, com_som, e);
}

void PlayerCore::Erro() {
  if (lessonStopped()) return;
  BusyPointer ponteiro(*janelas_);
  CoreAnswerEffects e(*this);
  applyWrongAnswer(n_, e);
}

void PlayerCore::Proximo_Passo() {
  if (lessonStopped()) return;
  const int pedidosAntes = nextLessonRequests_;
  const LessonMark licao = lessonMark();
  Acerto(true);
  // Once the next lesson was asked for, or the lesson ended meanwhile (its
  // time limit during the reward) or another one waits to replace it, this
  // lesson is over: restarting it would report its answers again and load
  // its form after the lesson ended.
  if (nextLessonRequests_ != pedidosAntes || !lessonGoesOn(licao)) return;
  if (n_.Marcando) {
    if (n_.Recompensas1 >= 1 && n_.Recompensas1 <= n_.Cfg.Max_Reco) Reinicia_Atividade();
  } else if (n_.Atividade_Carregada == QStringLiteral("MEMÓRIA")) {
    if (n_.Recompensas1 >= n_.N_Pecas) {
      if (n_.Recompensas1 > 0) Proxima_Aula();
    } else if (n_.Recompensas1 != 0) {
      Reinicia_Atividade();
    }
  } else {
    Reinicia_Atividade();
  }
}

void PlayerCore::Tarefa_Cumprida() {
  // The answer that finished the task may have moved the lesson on already
  // (its reward filled the row), the time limit may have ended it, or another
  // lesson or the end may wait to replace it: it is asked for once.
  if (!lessonGoesOn(lessonMark()) || lessonStopped()) return;
  n_.Proxima_Pedida = true;
  Proxima_Aula();
}

void PlayerCore::Limpa_Recompensas() {
  CoreAnswerEffects e(*this);
  clearRewards(n_, 1, e);
}

void PlayerCore::Limpa_Recompensas2() {
  CoreAnswerEffects e(*this);
  clearRewards(n_, 2, e);
}

void PlayerCore::Interrompe_Aula() {
  ++lessonStops_;
  Limpa_Recompensas();
  if (n_.Tocando) servicos_.Para_Som();
  if (n_.Jogadores == 1) Limpa_Recompensas2();
  Grava_Marca(22, QString());
  if (n_.Cfg.Porta_Mouse2 > 0) janelas_->closeSerialPointer();
  // The time limit belongs to the stopped lesson: left running, it would report
  // that lesson's answers again when it runs out; its bar goes with it.
  janelas_->stopTimeLimit();
  janelas_->hideTimeBar();
  Descarrega_Atividade();
  // Also when no form was loaded yet (stopped during its start): a stopped
  // lesson shows no panel.
  janelas_->hidePanel();
}

void PlayerCore::Conclui_Aula() {
  ++lessonStops_;
  Envia_Resultado();
  Grava_Marca(22, QString());
  if (n_.Cfg.Porta_Mouse2 > 0) janelas_->closeSerialPointer();
  janelas_->hideTimeBar();
  Descarrega_Atividade();
}

void PlayerCore::Tempo_Esgotado() {
  // The time limit is a road out of the lesson too: an author's edits leave
  // only by his answer ("Cancelar" keeps the screen, its time over).
  if (!screenMayGo()) return;
  Conclui_Aula();
}

void PlayerCore::Destaca_Jogador() {
  if (n_.Jogadores <= 0) return;
  janelas_->showPlayer(n_.Jogador);
}

}  // namespace tavelo::player
