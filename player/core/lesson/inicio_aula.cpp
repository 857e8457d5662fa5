// Lesson start, activity loading and unloading, and the lesson's modes.
#include <QTimer>

#include "common/transport/cod_mensagem.h"
#include "common/transport/hub.h"
#include "common/util/msgbox.h"
#include "common/util/text_routines.h"
#include "player/core/command_line.h"
#include "player/core/lesson/modos.h"
#include "player/core/panel/teclas.h"
#include "player/core/player_core.h"

namespace tavelo::player {
std::optional<PlayerCore::Linha4> PlayerCore::applyCommandLineItems() {
  std::optional<Linha4> linha4;
  for (const LessonItem& item : lessonItems(n_.Linha_Comando)) {
    const QString& k = item.key;
    const QString& v = item.value;
    if (k == QLatin1String("CNF") || k == QLatin1String("CFG")) {
      n_.Configuracao.Init(v, QStringLiteral("\\CADASTROS.MDB"));
      const QString mm = n_.Configuracao.Config(QStringLiteral("RUVO_MM"));
      n_.Dir_Som = mm + QStringLiteral("\\som\\");
      n_.Dir_Fig = mm + QStringLiteral("\\fig\\");
      n_.Dir_Exe = n_.Configuracao.Config(QStringLiteral("RUVO_EXE"));
      n_.Arq_Cfg = n_.Configuracao.Config(QStringLiteral("RUVO_CFG")) + QStringLiteral("\\ruvo.cfg");
    } else if (k == QLatin1String("AU")) {
      n_.Recompensas2 = 0;
      n_.Jogadores = 0;
      n_.Alunos_Jogador[1].clear();
      n_.Alunos_Jogador[2].clear();
      if (linha4) linha4 = Linha4{};
    } else if (k == QLatin1String("AA")) {
      const PlayersStateFile e = readPlayersStateFile(Le_Arquivo(v));
      n_.Recompensas1 = e.recompensas1;
      n_.Recompensas2 = e.recompensas2;
      n_.Jogadores = e.jogadores;
      if (e.jogadores == 2) n_.Tempo_Limite = e.tempoLimite;
      n_.Alunos_Jogador[1] = e.alunos1;
      n_.Alunos_Jogador[2] = e.alunos2;
      linha4 = Linha4{e.maximo, e.punicao};
    } else if (k == QLatin1String("DS")) {
      n_.Dir_Som = v;
    } else if (k == QLatin1String("DF")) {
      n_.Dir_Fig = v;
    } else if (k == QLatin1String("AM")) {
      n_.Arq_Marcas = v;
      if (!v.isEmpty()) janelas_->checkMarks();
      n_.Marcando = true;
    } else if (k == QLatin1String("CE")) {
      if (!v.isEmpty()) janelas_->checkMarks();
      n_.Marcando = true;
    } else if (k == QLatin1String("CT")) {
      n_.Arq_Captura = v;
      n_.Captura_Tela_Ativa = true;
    } else if (k == QLatin1String("MT")) {
      n_.Em_Montagem = true;
    } else if (k == QLatin1String("MNT") || k == QLatin1String("MOUNT")) {
      n_.Em_Escolha = true;
    }
  }
  return linha4;
}

void PlayerCore::redrawRewards(int jogador) {
  const qint16& conta = jogador == 2 ? n_.Recompensas2 : n_.Recompensas1;
  const LessonMark licao = lessonMark();
  const qint16 jogadorAntes = n_.Jogador;
  n_.Jogador = static_cast<qint16>(jogador);
  // Each image's pulse lets the teacher's keys and buttons act (F7 clears the
  // row; next and the end wait until the lesson shows) and the windows close:
  // the row goes on only with what is left of the count, and not at all for a
  // stopped lesson.
  for (int i = 0; i < std::min<int>(conta, 5) && lessonMark() == licao; ++i) {
    const int indice = 5 - n_.Cfg.Max_Reco + i;
    // A count or maximum that leaves the row (kept from another lesson) draws nothing.
    if (indice >= 0 && indice <= 4) servicos_.Mostra_Recompensa(indice, false);
  }
  n_.Jogador = jogadorAntes;
}

void PlayerCore::Inicia_Aula() {
  n_.Inicializa_Variaveis();
  ++n_.lessonStarts;
  stopsAtStart_ = lessonStops_;
  stopReported_ = false;
  reportedAnswers_.clear();
  reportedExtra_.clear();
  startRefused_ = false;
  const bool painelNovo = !janelas_->hasPanel();
  const std::optional<Linha4> linha4 = applyCommandLineItems();
  // A panel loaded in authoring mode shows the second reward row.
  if (painelNovo && n_.Em_Montagem) janelas_->showSecondRewardRow();
  Monta_Lista_Modos();
  Le_Configuracao_Arquivo(n_.Arq_Cfg, n_.Cfg);
  if (linha4) {
    if (linha4->maximo > 0) n_.Cfg.Max_Reco = linha4->maximo;
    if (linha4->maximo < 0) n_.Cfg.Inc_Reco = 0;
    if (linha4->punicao < 0) n_.Cfg.Inc_Puni = 0;
  }

  janelas_->showPanelAtTop();

  if (n_.Jogadores > 0) {
    janelas_->showSecondRewardRow();
    janelas_->clearRewardRow(2);
    redrawRewards(2);
    janelas_->repaintSecondRewardRow();
  }
  // The rows show the counts the lesson starts with, nothing an earlier
  // lesson's feedback left on them.
  janelas_->clearRewardRow(1);
  redrawRewards(1);
  // Stopped during the redraw (its windows closed): its start goes no further.
  if (lessonStopped()) return;
  if (n_.Jogadores == 2) janelas_->startTimeLimit();
  n_.Jogador = 1;
  Destaca_Jogador();
  if (n_.Cfg.Porta_Mouse2 > 0) janelas_->openSerialPointer(n_.Cfg.Porta_Mouse2);
  Carrega_Atividade();
}

void PlayerCore::Monta_Lista_Modos() {
  n_.Lista_Modos.clear();
  if (!aula_.Modos.isDimensioned()) return;
  n_.Atividade = aula_.Modos(1).CodAtividade;
  for (int i = 1; i <= aula_.Modos.ubound(); ++i) {
    const lesson::ModoAula& m = aula_.Modos(i);
    if (!n_.Lista_Modos.isEmpty()) n_.Lista_Modos += QLatin1Char(';');
    n_.Lista_Modos += modeItem({m.CodAtividade, m.CodModo, m.ComFigura, m.ComTexto, m.ComSom, m.Opcao});
  }
}

void PlayerCore::Prepara_Modos() {
  n_.Propriedades_Aula.clear();
  // Counted before the first mode is applied: applying it loads the form, whose
  // start may lower the count, and that start's count must stay.
  if (aula_.Pecas.isDimensioned()) n_.N_Pecas = static_cast<qint16>(aula_.Pecas.ubound(1));
  if (n_.Indice_Modo == 0) {
    n_.Indice_Modo = 1;
    // The start applies its first mode itself: the bar's change handler
    // ignores a change while the player is busy, and would leave the lesson
    // without a mode.
    janelas_->placeModeBar(std::max(1, modeItemCount(n_.Lista_Modos)), 1);
    Aplica_Modo(0);
  }
}

void PlayerCore::Aplica_Modo(int submodo) {
  const int inicios = activityStarts_;
  const AppliedMode m = applyModeItem(n_.Lista_Modos, n_.Indice_Modo, submodo);
  n_.Modo = m.modo;
  n_.SubModo = m.subModo;
  n_.Opcoes_Modo = m.opcoes;
  janelas_->showMode(QStringLiteral("%1: %2-%3").arg(n_.Indice_Modo).arg(n_.Modo).arg(n_.Opcoes_Modo));
  if (n_.SubModo != 0) {
    // A lesson before may have hidden the sub-mode's controls.
    janelas_->showSubModoControls(true);
    janelas_->setSubModoMaximum(n_.SubModo);
    if (janelas_->subModoValue() == n_.SubModo) {
      janelas_->showSubModo(n_.SubModo);
    } else {
      janelas_->setSubModoValue(n_.SubModo);  // applies the mode again with it
    }
  } else {
    janelas_->showSubModoControls(false);
  }
  // The bar's change applied the mode with its sub-mode and restarted the
  // activity already: one restart per change.
  if (activityStarts_ != inicios) return;
  Reinicia_Atividade();
}

void PlayerCore::Limita_SubModo(int limite) {
  if (limite <= 0) {
    janelas_->showSubModoControls(false);
    n_.SubModo = 0;
    return;
  }
  if (limite < n_.SubModo) n_.SubModo = static_cast<qint16>(limite);
  // Called from a form's start: the bar takes the limit without its change
  // event, which would restart the activity inside that start, and is never
  // given a value below its minimum (a lesson without sub-mode keeps 0).
  janelas_->limitSubModo(limite, n_.SubModo);
}

void PlayerCore::Carrega_Atividade() {
  if (lessonStopped()) return;
  const int paradas = lessonStops_;
  const int inicio = ++activityStarts_;
  Envia_Resultado();
  Prepara_Modos();
  // A form's start may end the lesson at once (a puzzle finished by its
  // pre-placed cells): the start that loaded it then goes no further, so the
  // panel is not shown again and the hub hears no second ready message.
  if (lessonStops_ != paradas) return;
  // A new lesson's first mode restarts the activity as it is applied: that
  // start was this one, and the hub hears one ready, the marks file gets one
  // start mark and the answer clock starts once.
  if (activityStarts_ != inicio) return;

  janelas_->showPanelInFront();

  // Ready, to the hub that sent the lesson (before any, the block runner
  // first, else the manager). The hub answers with the games list from
  // inside this send; any other message it sends meanwhile (the next lesson,
  // the end) waits for the gate.
  {
    const HandlerGate::Takes listaDeJogos(gate_, {MSG_DADOS_JOGO});
    // From the start-up window, as every report: the hub tells the player's
    // ready from another lesson program's by the window it came from.
    hub_.send(startWindowHandle(), MSG_DADOS_JOGO, QString(), HubTarget::BlockRunnerFirst);
  }
  // The send's box (no hub) lets timers run: a lesson stopped meanwhile
  // loads no form.
  if (lessonStops_ != paradas) return;

  FormaAtividade* forma = formas_ ? formas_->formForKind(n_.Tipo_Atividade.toUpper()) : nullptr;
  if (forma && !janelas_->loaded(*forma) && !startRefused_) {
    // From here the pupil sees the new lesson: her keys are its own.
    lessonUnseen_ = false;
    motivoRecusa_.clear();
    const bool iniciou = janelas_->load(*forma);
    n_.Hwnd_Atividade = janelas_->windowOf(*forma);
    if (lessonStops_ != paradas) return;
    if (!iniciou) {
      // The lesson does not suit its form: say so and go on with the hub's next
      // lesson, keeping the pupil's answers, instead of ending the player.
      startRefused_ = true;
      janelas_->beep();
      janelas_->unload(*forma);
      QString texto =
          QStringLiteral("A atividade \"%1\" não pôde ser iniciada com esta aula.").arg(n_.Tipo_Atividade);
      if (!motivoRecusa_.isEmpty()) texto += QStringLiteral("\n") + motivoRecusa_;
      MsgBox(texto, vbExclamation, QStringLiteral("Ruvo"));
      // Asked once this start has returned (and its box been closed), and only
      // for this lesson: one the hub sent meanwhile has replaced it.
      gate_.afterAnswer([this, licao = lessonMark()] {
        if (lessonGoesOn(licao) && !ended_) Proxima_Aula();
      });
      // Its start is marked all the same, after the box, as for a lesson
      // that loads no form; a lesson stopped meanwhile goes no further.
      if (lessonStops_ != paradas) return;
    }
  }
  if (!n_.Captura_Tela_Ativa) {
    Grava_Marca(0, QString());
    Marca_Tempo();
  } else {
    Captura_Tela();
    Interrompe_Aula();
  }
  janelas_->bringActivityToFront();
}

void PlayerCore::Descarrega_Atividade() {
  if (n_.Atividade_Carregada.isEmpty()) return;
  // Forms are hidden, not destroyed: their running animation scripts are stopped here.
  servicos_.Para_Animacoes();
  if (formas_) {
    if (FormaAtividade* forma = formas_->formForLoadedKind(n_.Atividade_Carregada)) janelas_->unload(*forma);
  }
  janelas_->hidePanel();
}

void PlayerCore::Reinicia_Atividade() {
  // A key, the panel's buttons or the modes' bars during a feedback that lets
  // them act: the lesson that waits replaces this one right after.
  if (lessonsQueued_ > 0 || endQueued_ || lessonsAwaitingAuthor_ > 0) return;
  // A restart builds an authoring screen again from the lesson: the author is asked first.
  if (!screenMayGo()) return;
  Descarrega_Atividade();
  Carrega_Atividade();
}

bool PlayerCore::Opcao_Figura() const { return modeAsks(n_.Opcoes_Modo, QLatin1Char('F')); }
bool PlayerCore::Opcao_Som() const { return modeAsks(n_.Opcoes_Modo, QLatin1Char('S')); }
bool PlayerCore::Opcao_Texto() const { return modeAsks(n_.Opcoes_Modo, QLatin1Char('T')); }

void PlayerCore::Teclas_Globais(int& codigo) {
  CoreState& n = n_;
  const HotKey t = hotKeyTable(codigo, n.Ocupado, n.Jogadores);
  if (refusesWalk() &&
      (t.acao == KeyAction::Proxima || t.acao == KeyAction::Anterior || t.acao == KeyAction::Encerra))
    return;
  if (t.consome) codigo = 0;
  janelas_->panel();  // the first key makes the panel, as every lesson start does
  switch (t.acao) {
    case KeyAction::Nenhuma: break;
    case KeyAction::ParaSom: servicos_.Para_Som(); break;
    case KeyAction::Reinicia: Reinicia_Atividade(); break;
    case KeyAction::Proxima: Proxima_Aula(); break;
    case KeyAction::Anterior: Aula_Anterior(); break;
    // The author is asked before the mode changes: "Cancelar" keeps both.
    case KeyAction::ModoAnterior:
      if (n.Indice_Modo > janelas_->modeMinimum() && screenMayGo()) {
        --n.Indice_Modo;
        Aplica_Modo(0);
      }
      break;
    case KeyAction::ModoSeguinte:
      if (n.Indice_Modo < janelas_->modeMaximum() && screenMayGo()) {
        ++n.Indice_Modo;
        Aplica_Modo(0);
      }
      break;
    case KeyAction::LimpaRecompensas: Limpa_Recompensas(); break;
    case KeyAction::Imprime: Imprime_Atividade(); break;
    case KeyAction::SubModoAbaixo: janelas_->stepSubModo(-1); break;
    case KeyAction::Encerra: Encerra_Sessao(); break;
    case KeyAction::SubModoAcima: janelas_->stepSubModo(1); break;
    case KeyAction::AlternaLinha2: janelas_->toggleSecondRewardRow(); break;
    case KeyAction::EscolheJogador1:
    case KeyAction::EscolheJogador2: {
      const int jogador = t.acao == KeyAction::EscolheJogador1 ? 1 : 2;
      n.Jogador = static_cast<qint16>(jogador);
      const QStringList nomes = n.Alunos_Jogador[jogador].split(QStringLiteral("\r\n"));
      janelas_->setPupilName(jogador, nomes.value(t.posicao - 1));
      Destaca_Jogador();
      break;
    }
  }
}

void PlayerCore::Sempre_Visivel(QWidget* form) { janelas_->stayOnTop(form); }

QPoint PlayerCore::activityPosition() const { return janelas_->activityPosition(); }
bool PlayerCore::panelVisible() const { return janelas_->panelVisible(); }
int PlayerCore::subModoMaximum() { return janelas_->subModoMaximum(); }
void PlayerCore::showSubModo(int subModo) { janelas_->showSubModo(subModo); }
void PlayerCore::stepSubModo(int passo) { janelas_->stepSubModo(passo); }
void PlayerCore::showSecondRewardRow() { janelas_->showSecondRewardRow(); }

}  // namespace tavelo::player
