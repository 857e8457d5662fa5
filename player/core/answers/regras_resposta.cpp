#include "player/core/answers/regras_resposta.h"

namespace tavelo::player {
namespace {

qint16& contagem(CoreState& n, int jogador) { return jogador == 2 ? n.Recompensas2 : n.Recompensas1; }

void acaoSorteada(const ActionList& lista, AnswerEffects& e) {
  if (lista.quantidade > 0) e.executaAcoes(lista.entrada[e.sorteia(lista.quantidade)]);
}

// Asks for the next lesson; the flag goes first, so that it speaks of the
// lesson that asked and never lands on the one the request brings.
void pedeProxima(CoreState& n, AnswerEffects& e, bool marcaPedida) {
  if (marcaPedida) n.Proxima_Pedida = true;
  e.proximaAula();
}

// Restores the busy flag that the routine found, however it leaves.
struct BusyFlag {
  CoreState& n;
  bool antes;
  explicit BusyFlag(CoreState& nucleo) : n(nucleo), antes(nucleo.Ocupado) { n.Ocupado = true; }
  ~BusyFlag() { n.Ocupado = antes; }
};

}  // namespace

void clearRewards(CoreState& n, int jogador, AnswerEffects& e) {
  contagem(n, jogador) = 0;
  e.limpaLinha(jogador);
}

void applyRightAnswer(CoreState& n, bool comSom, AnswerEffects& e) {
  BusyFlag ocupado(n);
  e.registra(true);
  const int jogador = n.Jogador == 2 ? 2 : 1;
  const FeedbackSettings& c = n.Cfg;
  qint16& conta = contagem(n, jogador);

  if (conta >= c.Max_Reco) {  // the row is already full
    acaoSorteada(jogador == 2 ? c.Acoes_Acerto2 : c.Acoes_Acerto, e);
    if (!e.licaoSegue()) return;
    clearRewards(n, jogador, e);
    if (e.gravaMarcado()) pedeProxima(n, e, false);
    return;
  }
  if (c.Inc_Reco <= 0) return;
  const QString& som = jogador == 2 ? c.Som_Reco2 : c.Som_Reco;

  // The lesson ended during the reward's wait: its sound goes with it, and
  // the image it drew, never counted, leaves the row.
  auto interrompida = [&](int indice) {
    e.paraSom();
    e.limpaImagem(jogador, indice);
  };

  if (c.Max_Reco <= 5) {
    for (int k = 0; k < c.Inc_Reco && conta < c.Max_Reco; ++k) {
      const int indice = conta + 5 - c.Max_Reco;
      if (comSom) e.tocaSom(som);
      e.mostraRecompensa(indice, comSom);
      if (!e.licaoSegue()) return interrompida(indice);
      ++conta;
      e.paraSom();
      if (conta != c.Max_Reco) continue;
      if (jogador == 1) {
        clearRewards(n, 1, e);
        pedeProxima(n, e, true);
        return;
      }
      if (e.gravaMarcado()) {
        clearRewards(n, 2, e);
        pedeProxima(n, e, false);
        // The lesson has moved on: further rewards would land on the next one.
        return;
      }
    }
    return;
  }

  // Above five every reward uses image 0, one per right answer.
  if (comSom) e.tocaSom(som);
  e.mostraRecompensa(0, comSom);
  if (!e.licaoSegue()) {
    // Image 0 stays while it stands for rewards counted before.
    if (conta == 0) return interrompida(0);
    return e.paraSom();
  }
  ++conta;
  if (conta == c.Max_Reco && e.gravaMarcado()) {
    clearRewards(n, jogador, e);
    pedeProxima(n, e, false);
    return;
  }
  e.paraSom();
}

void applyWrongAnswer(CoreState& n, AnswerEffects& e) {
  BusyFlag ocupado(n);
  e.registra(false);
  const int jogador = n.Jogador == 2 ? 2 : 1;
  const FeedbackSettings& c = n.Cfg;
  qint16& conta = contagem(n, jogador);

  auto acaoOuBeeps = [&] {
    if (c.Acoes_Erro.quantidade > 0) {
      acaoSorteada(c.Acoes_Erro, e);
    } else {
      e.beep();
      e.beep();
    }
  };

  if (c.Max_Reco <= 5) {
    if (conta > 0 && c.Inc_Puni > 0) {
      for (int k = 0; k < c.Inc_Puni && conta > 0; ++k) {
        e.tocaSom(c.Som_Puni);
        --conta;
        // A count above the maximum (kept from an earlier lesson) has no image to take.
        const int indice = 5 - c.Max_Reco + conta;
        if (conta < 5 && indice >= 0 && indice <= 4) e.mostraPunicao(indice);
        if (!e.licaoSegue()) return e.paraSom();
      }
    } else {
      acaoOuBeeps();
    }
    return;
  }
  acaoOuBeeps();
  if (!e.licaoSegue()) return;
  e.limpaImagem(jogador, 0);
}

}  // namespace tavelo::player
