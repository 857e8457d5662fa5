// The player's side of the message traffic: the dispatcher of the start-up
// window and the reports to the hub.
#include <QApplication>

#include "common/lesson/estr_peca.h"
#include "common/transport/hub.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "player/core/aula.h"
#include "player/core/ctr.h"
#include "player/core/linha_comando.h"
#include "player/core/respostas.h"

namespace tavelo::player {
namespace {

qint32 handleInicial() { return ModKestal::handleOf(janelaInicial()); }

// Sends to the manager, else to the block runner; the box when neither took it.
void enviaAoHub(quint32 codigo, const QString& texto) { tavelo::enviaAoHub(handleInicial(), codigo, texto); }

void recebeAula(const QString& texto) {
  Nucleo& n = nucleo();
  const qsizetype ta = texto.indexOf(QLatin1String("<TA>"));
  n.Tipo_Atividade = ta < 0 ? QString() : texto.mid(ta + 4);
  QString aula = ta < 0 ? texto : texto.left(ta);
  lesson::Aula& a = lesson::EstrPeca();
  const lesson::ReadReport lido = a.Le_TextoAula(aula);
  if (!lido.accepted) {
    // A text the reader cannot take leaves no lesson to play: the panel is
    // shown and the hub hears that the player is ready, as for a text naming
    // no kind.
    a = lesson::Aula();
    n.Tipo_Atividade.clear();
  }
  a.Pecas_Iniciais = a.Pecas;
  Inicia_Aula();
}

void encerra() {
  Nucleo& n = nucleo();
  ModKestal::Unhook();
  Interrompe_Aula();
  n.Com_Gancho = false;
  if (QWidget* w = janelaInicial()) w->close();
  QApplication::processEvents();
  if (Ctr::existe()) Ctr::instance().close();
  // The program ends when none of its windows is left open (the remaining-time
  // bar or an animation keeps it running).
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) return;
  }
  QApplication::quit();
}

}  // namespace

bool TrataWM_COPYDATA(qint32 wParam, quint32 code, const QString& text) {
  Q_UNUSED(wParam);
  const QString texto = code < 1 ? QString() : text;
  Nucleo& n = nucleo();
  switch (code) {
    case MSG_TEXTO_AULA:
      recebeAula(texto);
      break;
    case MSG_ENCERRA:
      encerra();
      break;
    case MSG_DADOS_JOGO:
      Monta_Jogos(texto);
      break;
    case MSG_ESCOLHA:
      // The chooser role; the chooser form itself is not part of this player.
      n.Em_Escolha = true;
      break;
    case MSG_ARQ_MARCAS:
      // The marks file is the path the manager names, not its " /AM:" item.
      n.Arq_Marcas = arquivoMarcas2129(texto);
      n.Linha_Comando = linhaComando2129(n.Linha_Comando, texto);
      if (!texto.isEmpty()) Ctr::instance().Grava->setChecked(true);
      n.Marcando = true;
      break;
    default:
      break;
  }
  return true;
}

void Monta_Jogos(const QString& texto) {
  const std::optional<Jogo> jogo = jogoDaLista(texto);
  if (!jogo) return;
  QPushButton* botao = Ctr::instance().CmdJogos[0];
  botao->setProperty("Tag", jogo->arquivo);
  botao->setToolTip(jogo->nome);
  botao->setVisible(jogo->visivel);
}

QString Monta_Resultado() {
  const Nucleo& n = nucleo();
  return montaResultado({n.Respostas, n.Resultado_Extra, n.Recompensas1, n.Recompensas2, n.Jogadores, n.Jogador});
}

void Envia_Resultado() {
  if (nucleo().Respostas.isEmpty()) return;
  enviaAoHub(MSG_HISTORICO, Monta_Resultado());
}

void Proxima_Aula() {
  contaPedidoProxima();
  Interrompe_Aula();
  enviaAoHub(MSG_PROXIMA, Monta_Resultado());
}

void Aula_Anterior() {
  Interrompe_Aula();
  enviaAoHub(MSG_ANTERIOR, Monta_Resultado());
}

void Encerra_Sessao() {
  Interrompe_Aula();
  enviaAoHub(MSG_ENCERRA, Monta_Resultado());
}

void Pede_Aula(double codigo) {
  QApplication::processEvents();
  QApplication::processEvents();
  if (codigo == 0) codigo = 2610;
  enviaAoHub(MSG_EXECUTA_AULA, QString::number(codigo, 'g', 7));
}

}  // namespace tavelo::player
