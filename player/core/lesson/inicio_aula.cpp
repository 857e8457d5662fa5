// Lesson start, activity loading and unloading, and the lesson's modes.
#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include "common/transport/hub.h"
#include "common/transport/mod_kestal.h"
#include "common/ui/stay_on_top.h"
#include "common/util/msgbox.h"
#include "common/util/text_routines.h"
#include "player/core/lesson/modos.h"
#include "player/forms/panel/ctr.h"
#include "player/core/player_core.h"
#include "player/core/startup/linha_comando.h"

namespace tavelo::player {
namespace {

void bringToFront(QWidget* w) {
  if (!w) return;
  w->raise();
  w->activateWindow();
}

}  // namespace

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
      if (!v.isEmpty()) panel().Grava->setChecked(true);
      n_.Marcando = true;
    } else if (k == QLatin1String("CE")) {
      if (!v.isEmpty()) panel().Grava->setChecked(true);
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
  const qint16 conta = jogador == 2 ? n_.Recompensas2 : n_.Recompensas1;
  const qint16 jogadorAntes = n_.Jogador;
  n_.Jogador = static_cast<qint16>(jogador);
  for (int i = 0; i < std::min<int>(conta, 5); ++i) {
    const int indice = 5 - n_.Cfg.Max_Reco + i;
    // A count or maximum that leaves the row (kept from another lesson) draws nothing.
    if (indice >= 0 && indice <= 4) servicos_.Mostra_Recompensa(indice, false);
  }
  n_.Jogador = jogadorAntes;
}

void PlayerCore::Inicia_Aula() {
  n_.Inicializa_Variaveis();
  ++n_.lessonStarts;
  startRefused_ = false;
  const bool painelNovo = !hasPanel();
  const std::optional<Linha4> linha4 = applyCommandLineItems();
  // A panel loaded in authoring mode shows the second reward row.
  if (painelNovo && n_.Em_Montagem) panel().P_Rec2->show();
  Monta_Lista_Modos();
  Le_Configuracao_Arquivo(n_.Arq_Cfg, n_.Cfg);
  if (linha4) {
    if (linha4->maximo > 0) n_.Cfg.Max_Reco = linha4->maximo;
    if (linha4->maximo < 0) n_.Cfg.Inc_Reco = 0;
    if (linha4->punicao < 0) n_.Cfg.Inc_Puni = 0;
  }

  Ctr& ctr = panel();
  ctr.move(ctr.x(), -2);  // 30 twips above the top
  Sempre_Visivel(&ctr);
  ctr.show();

  if (n_.Jogadores > 0) {
    ctr.P_Rec2->show();
    redrawRewards(2);
    ctr.P_Rec2->update();
  }
  redrawRewards(1);
  if (n_.Jogadores == 2) {
    ctr.tempo.reinicia();  // each lesson gets its whole time
    ctr.Tempo_Max->start();
    C_P_Bar& barra = timeBar();
    barra.mostra(1.0);
    Sempre_Visivel(&barra);
    barra.show();
  }
  n_.Jogador = 1;
  Destaca_Jogador();
  if (n_.Cfg.Porta_Mouse2 > 0) ctr.MSComm1->abre(n_.Cfg.Porta_Mouse2);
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
    Ctr& ctr = panel();
    ctr.S_Modo->setMaximum(std::max(1, modeItemCount(n_.Lista_Modos)));
    if (ctr.S_Modo->value() == 1) {
      Aplica_Modo(0);
    } else {
      ctr.S_Modo->setValue(1);  // its change handler applies the mode
    }
  }
}

void PlayerCore::Aplica_Modo(int submodo) {
  Ctr& ctr = panel();
  const AppliedMode m = applyModeItem(n_.Lista_Modos, n_.Indice_Modo, submodo);
  n_.Modo = m.modo;
  n_.SubModo = m.subModo;
  n_.Opcoes_Modo = m.opcoes;
  ctr.L_Modo->setText(QStringLiteral("%1: %2-%3").arg(n_.Indice_Modo).arg(n_.Modo).arg(n_.Opcoes_Modo));
  if (n_.SubModo != 0) {
    // A lesson before may have hidden the sub-mode's controls.
    ctr.S_SubModo->show();
    ctr.L_SubModo->show();
    ctr.L__Submodo->show();
    ctr.S_SubModo->setMaximum(n_.SubModo);
    if (ctr.S_SubModo->value() == n_.SubModo) {
      ctr.L_SubModo->setText(QString::number(n_.SubModo));
    } else {
      ctr.S_SubModo->setValue(n_.SubModo);  // applies the mode again with it
    }
  } else {
    ctr.L_SubModo->hide();
    ctr.L__Submodo->hide();
    ctr.S_SubModo->hide();
  }
  Reinicia_Atividade();
}

void PlayerCore::Limita_SubModo(int limite) {
  Ctr& ctr = panel();
  if (limite <= 0) {
    ctr.S_SubModo->hide();
    ctr.L_SubModo->hide();
    ctr.L__Submodo->hide();
    n_.SubModo = 0;
    return;
  }
  if (limite < n_.SubModo) n_.SubModo = static_cast<qint16>(limite);
  // Called from a form's start: the bar takes the limit without its change
  // event, which would restart the activity inside that start, and is never
  // given a value below its minimum (a lesson without sub-mode keeps 0).
  QScrollBar* barra = ctr.S_SubModo;
  const QSignalBlocker semEvento(barra);
  barra->setMaximum(std::max(limite, barra->minimum()));
  if (n_.SubModo >= barra->minimum()) barra->setValue(n_.SubModo);
  ctr.L_SubModo->setText(QString::number(n_.SubModo));
}

void PlayerCore::Carrega_Atividade() {
  const int paradas = lessonStops_;
  Envia_Resultado();
  Prepara_Modos();
  // A form's start may end the lesson at once (a puzzle finished by its
  // pre-placed cells): the start that loaded it then goes no further, so the
  // panel is not shown again and the hub hears no second ready message.
  if (lessonStops_ != paradas) return;

  Ctr& ctr = panel();
  ctr.show();
  bringToFront(&ctr);

  // Ready: the block runner first, else the manager.
  tavelo::sendToHub(ModKestal::handleOf(&ctr), MSG_DADOS_JOGO, QString(), HubTarget::BlockRunnerFirst);
  QApplication::processEvents();

  FormaAtividade* forma = formas_ ? formas_->formForKind(n_.Tipo_Atividade.toUpper()) : nullptr;
  if (forma && !forma->loaded() && !startRefused_) {
    const bool iniciou = forma->Form_Load();
    n_.Hwnd_Atividade = forma;
    if (lessonStops_ != paradas) return;
    if (!iniciou) {
      // The lesson does not suit its form: say so and go on with the hub's next
      // lesson, keeping the pupil's answers, instead of ending the player.
      startRefused_ = true;
      QApplication::beep();
      forma->Form_Unload();
      MsgBox(QStringLiteral("A atividade \"%1\" não pôde ser iniciada com esta aula.").arg(n_.Tipo_Atividade),
             vbExclamation, QStringLiteral("Ruvo"));
      QTimer::singleShot(0, ctr_.get(), [this] { Proxima_Aula(); });
      return;
    }
  }
  if (!n_.Captura_Tela_Ativa) {
    Grava_Marca(0, QString());
    Marca_Tempo();
  } else {
    Captura_Tela();
    Interrompe_Aula();
  }
  bringToFront(n_.Hwnd_Atividade);
}

void PlayerCore::Descarrega_Atividade() {
  if (n_.Atividade_Carregada.isEmpty()) return;
  // Forms are hidden, not destroyed: their running animation scripts are stopped here.
  servicos_.Para_Animacoes();
  if (formas_) {
    if (FormaAtividade* forma = formas_->formForLoadedKind(n_.Atividade_Carregada)) forma->Form_Unload();
  }
  if (ctr_) ctr_->hide();
}

void PlayerCore::Reinicia_Atividade() {
  Descarrega_Atividade();
  Carrega_Atividade();
}

bool PlayerCore::Opcao_Figura() const { return modeAsks(n_.Opcoes_Modo, QLatin1Char('F')); }
bool PlayerCore::Opcao_Som() const { return modeAsks(n_.Opcoes_Modo, QLatin1Char('S')); }
bool PlayerCore::Opcao_Texto() const { return modeAsks(n_.Opcoes_Modo, QLatin1Char('T')); }

void PlayerCore::Sempre_Visivel(QWidget* form) { setStaysOnTop(form, true); }

QPoint PlayerCore::activityPosition() const {
  if (!ctr_) return QPoint(0, 0);
  return QPoint(ctr_->x(), ctr_->y() + ctr_->height());
}

bool PlayerCore::panelVisible() const { return ctr_ && ctr_->isVisible(); }
int PlayerCore::subModoMaximum() { return panel().S_SubModo->maximum(); }
void PlayerCore::showSubModo(int subModo) { panel().L_SubModo->setText(QString::number(subModo)); }
void PlayerCore::stepSubModo(int passo) {
  QScrollBar* barra = panel().S_SubModo;
  if (passo > 0 && barra->value() < barra->maximum()) barra->setValue(barra->value() + 1);
  if (passo < 0 && barra->value() > barra->minimum()) barra->setValue(barra->value() - 1);
}
void PlayerCore::showSecondRewardRow() { panel().P_Rec2->show(); }

}  // namespace tavelo::player
