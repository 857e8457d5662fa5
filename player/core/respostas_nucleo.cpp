// Answers, rewards and stopping a lesson, with the control panel's reward rows
// behind the widget-free rules of regras_resposta.
#include <QApplication>
#include <QTime>

#include <cmath>

#include "player/core/aula.h"
#include "player/core/ctr.h"
#include "player/core/marcas.h"
#include "player/core/regras_resposta.h"
#include "player/core/respostas.h"
#include "player/core/servicos.h"
#include "player/core/services/random_source.h"

namespace tavelo::player {
namespace {

// How many times the next lesson was asked for: Proximo_Passo restarts only
// when its Acerto did not move on.
int& pedidosProxima() {
  static int n = 0;
  return n;
}

void registra(bool certo) {
  Nucleo& n = nucleo();
  const qint64 segundos = n.Inicio_Resposta.isValid() ? n.Inicio_Resposta.elapsed() / 1000 : 0;
  if (n.Jogadores > 0) {
    Ctr& ctr = Ctr::instance();
    const QString nome1 = ctr.Aluno[1]->text();
    const QString nome2 = ctr.Aluno[2]->text();
    if (n.Jogador >= 1 && (!nome1.isEmpty() || !nome2.isEmpty())) {
      const QString caixa = n.Jogador == 2 ? nome2 : nome1;
      n.Respostas += registroResposta(segundos, certo, n.Jogadores, nomeJogador(caixa));
    }
  } else {
    n.Respostas += registroResposta(segundos, certo, 0, QString());
  }
  Grava_Marca(certo ? 21 : 20, QString());
  Marca_Tempo();
}

void limpaLinha(int jogador) {
  if (!Ctr::existe()) return;
  Ctr& ctr = Ctr::instance();
  for (QLabel* imagem : jogador == 2 ? ctr.Rec2 : ctr.Rec) imagem->clear();
  if (jogador == 1 && Ctr::existe()) {
    // A form that keeps state tied to player 1's row hears of its clearing.
    if (auto* forma = qobject_cast<FormaAtividade*>(nucleo().Hwnd_Atividade.data())) forma->recompensasLimpas();
  }
}

class EfeitosNucleo : public EfeitosResposta {
 public:
  void registra(bool certo) override { tavelo::player::registra(certo); }
  bool gravaMarcado() override { return Ctr::existe() && Ctr::instance().gravaMarcado(); }
  void tocaSom(const QString& nome) override { tocaSomNome(nome); }
  void paraSom() override { tavelo::player::paraSom(); }
  void mostraRecompensa(int indice, bool comSom) override { tavelo::player::mostraRecompensa(indice, comSom); }
  void mostraPunicao(int indice) override { tavelo::player::mostraPunicao(indice); }
  void limpaImagemZero(int jogador) override {
    Ctr& ctr = Ctr::instance();
    (jogador == 2 ? ctr.Rec2 : ctr.Rec)[0]->clear();
  }
  void limpaLinha(int jogador) override { tavelo::player::limpaLinha(jogador); }
  void executaAcoes(const QString& texto) override { Executa_Acoes(texto); }
  void proximaAula() override { Proxima_Aula(); }
  void beep() override { QApplication::beep(); }
  int sorteia(int n) override { return Sorteia(n); }
};

}  // namespace

void Marca_Tempo() { nucleo().Inicio_Resposta.start(); }

void Grava_Marca(int codigo, const QString& texto) {
  if (!Ctr::existe() || !Ctr::instance().gravaMarcado()) return;
  gravaLinhaMarca(nucleo().Arq_Marcas, linhaMarca(QTime::currentTime(), codigo, texto));
}

int Sorteia(int n) {
  if (n < 1) return 1;
  int r = static_cast<int>(std::floor(n * RandomSource::instance().Rnd())) + 1;
  r = r % (n + 1);
  if (r > n || r == 0) r = 1;
  return r;
}

void Registra_Acerto() { registra(true); }
void Registra_Erro() { registra(false); }

void Acerto(bool com_som) {
  EfeitosNucleo e;
  regraAcerto(nucleo(), com_som, e);
}

void Erro() {
  EfeitosNucleo e;
  regraErro(nucleo(), e);
}

void Proximo_Passo() {
  Nucleo& n = nucleo();
  const int pedidosAntes = pedidosProxima();
  Acerto(true);
  // Once the next lesson was asked for, this lesson is over: restarting it
  // would report its answers again and load its form after the lesson ended.
  if (pedidosProxima() != pedidosAntes) return;
  if (n.Marcando) {
    if (n.Recompensas1 >= 1 && n.Recompensas1 <= n.Cfg.Max_Reco) Reinicia_Atividade();
  } else if (n.Atividade_Carregada == QStringLiteral("MEMÓRIA")) {
    if (n.Recompensas1 >= n.N_Pecas) {
      if (n.Recompensas1 > 0) Proxima_Aula();
    } else if (n.Recompensas1 != 0) {
      Reinicia_Atividade();
    }
  } else {
    Reinicia_Atividade();
  }
}

void Limpa_Recompensas() {
  EfeitosNucleo e;
  zeraRecompensas(nucleo(), 1, e);
}

void Limpa_Recompensas2() {
  EfeitosNucleo e;
  zeraRecompensas(nucleo(), 2, e);
}

void Interrompe_Aula() {
  Nucleo& n = nucleo();
  Limpa_Recompensas();
  if (n.Tocando) paraSom();
  if (n.Jogadores == 1) Limpa_Recompensas2();
  Grava_Marca(22, QString());
  if (n.Cfg.Porta_Mouse2 > 0 && Ctr::existe()) Ctr::instance().MSComm1->fecha();
  // The time limit belongs to the stopped lesson: left running, it would report
  // that lesson's answers again when it runs out.
  if (Ctr::existe()) Ctr::instance().Tempo_Max->stop();
  Descarrega_Atividade();
}

void Conclui_Aula() {
  Nucleo& n = nucleo();
  Envia_Resultado();
  Grava_Marca(22, QString());
  if (n.Cfg.Porta_Mouse2 > 0 && Ctr::existe()) Ctr::instance().MSComm1->fecha();
  Descarrega_Atividade();
}

void Tempo_Esgotado() { Conclui_Aula(); }

void Destaca_Jogador() {
  Nucleo& n = nucleo();
  if (n.Jogadores <= 0) return;
  Ctr& ctr = Ctr::instance();
  ctr.Aluno[1]->setVisible(n.Jogador == 1);
  ctr.Aluno[2]->setVisible(n.Jogador == 2);
}

void contaPedidoProxima() { ++pedidosProxima(); }

}  // namespace tavelo::player
