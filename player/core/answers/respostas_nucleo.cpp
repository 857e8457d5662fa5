// Answers, rewards and stopping a lesson, with the control panel's reward rows
// behind the widget-free rules of regras_resposta.
#include <QApplication>
#include <QTime>

#include "player/core/answers/marcas.h"
#include "player/core/answers/regras_resposta.h"
#include "player/core/answers/respostas.h"
#include "player/forms/panel/ctr.h"
#include "player/core/player_core.h"

namespace tavelo::player {

// The answer rules' effects on the real panel, services and hub.
class CoreAnswerEffects : public AnswerEffects {
 public:
  explicit CoreAnswerEffects(PlayerCore& nucleo) : c_(nucleo) {}
  void registra(bool certo) override { c_.recordAnswer(certo); }
  bool gravaMarcado() override { return c_.hasPanel() && c_.panel().gravaMarcado(); }
  void tocaSom(const QString& nome) override { c_.playSoundByName(nome); }
  void paraSom() override { c_.servicos_.Para_Som(); }
  void mostraRecompensa(int indice, bool comSom) override { c_.servicos_.Mostra_Recompensa(indice, comSom); }
  void mostraPunicao(int indice) override { c_.servicos_.Mostra_Punicao(indice); }
  void limpaImagemZero(int jogador) override {
    Ctr& ctr = c_.panel();
    (jogador == 2 ? ctr.Rec2 : ctr.Rec)[0]->clear();
  }
  void limpaLinha(int jogador) override { c_.clearRewardRow(jogador); }
  void executaAcoes(const QString& texto) override { c_.Executa_Acoes(texto); }
  void proximaAula() override { c_.Proxima_Aula(); }
  void beep() override { QApplication::beep(); }
  int sorteia(int n) override { return c_.Sorteia(n); }

 private:
  PlayerCore& c_;
};

void PlayerCore::recordAnswer(bool certo) {
  const qint64 segundos = n_.Inicio_Resposta.isValid() ? n_.Inicio_Resposta.elapsed() / 1000 : 0;
  if (n_.Jogadores > 0) {
    Ctr& ctr = panel();
    const QString nome1 = ctr.Aluno[1]->text();
    const QString nome2 = ctr.Aluno[2]->text();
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
  if (!ctr_) return;
  for (QLabel* imagem : jogador == 2 ? ctr_->Rec2 : ctr_->Rec) imagem->clear();
  if (jogador == 1) {
    // A form that keeps state tied to player 1's row hears of its clearing.
    if (auto* forma = qobject_cast<FormaAtividade*>(n_.Hwnd_Atividade.data())) forma->rewardsCleared();
  }
}

QLabel* PlayerCore::Imagem_Recompensa(int jogador, int k) {
  const QVector<QLabel*>& linha = jogador == 2 ? panel().Rec2 : panel().Rec;
  return k >= 0 && k < linha.size() ? linha[k] : nullptr;
}

void PlayerCore::Marca_Tempo() { n_.Inicio_Resposta.start(); }

void PlayerCore::Grava_Marca(int codigo, const QString& texto) {
  if (!ctr_ || !ctr_->gravaMarcado()) return;
  appendMarksLine(n_.Arq_Marcas, marksLine(QTime::currentTime(), codigo, texto));
}

void PlayerCore::Registra_Acerto() { recordAnswer(true); }
void PlayerCore::Registra_Erro() { recordAnswer(false); }

namespace {

// While a right or wrong answer plays its feedback the pupil's clicks and keys
// are refused (the busy flag); the pointer shows it for the whole run, sounds
// and frame animations included, however the run ends.
struct BusyPointer {
  BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

void PlayerCore::Acerto(bool com_som) {
  BusyPointer ponteiro;
  CoreAnswerEffects e(*this);
  applyRightAnswer(n_, com_som, e);
}

void PlayerCore::Erro() {
  BusyPointer ponteiro;
  CoreAnswerEffects e(*this);
  applyWrongAnswer(n_, e);
}

void PlayerCore::Proximo_Passo() {
  const int pedidosAntes = nextLessonRequests_;
  Acerto(true);
  // Once the next lesson was asked for, this lesson is over: restarting it
  // would report its answers again and load its form after the lesson ended.
  if (nextLessonRequests_ != pedidosAntes) return;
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
  if (n_.Cfg.Porta_Mouse2 > 0 && ctr_) ctr_->MSComm1->fecha();
  // The time limit belongs to the stopped lesson: left running, it would report
  // that lesson's answers again when it runs out; its bar goes with it.
  if (ctr_) ctr_->Tempo_Max->stop();
  if (barra_) barra_->hide();
  Descarrega_Atividade();
}

void PlayerCore::Conclui_Aula() {
  ++lessonStops_;
  Envia_Resultado();
  Grava_Marca(22, QString());
  if (n_.Cfg.Porta_Mouse2 > 0 && ctr_) ctr_->MSComm1->fecha();
  if (barra_) barra_->hide();
  Descarrega_Atividade();
}

void PlayerCore::Tempo_Esgotado() { Conclui_Aula(); }

void PlayerCore::Destaca_Jogador() {
  if (n_.Jogadores <= 0) return;
  Ctr& ctr = panel();
  ctr.Aluno[1]->setVisible(n_.Jogador == 1);
  ctr.Aluno[2]->setVisible(n_.Jogador == 2);
}

}  // namespace tavelo::player
