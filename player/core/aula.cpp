// Lesson start, activity loading and unloading, and the lesson's modes.
#include "player/core/aula.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <optional>

#include "common/transport/mod_kestal.h"
#include "common/util/ansi.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/stay_on_top.h"
#include "common/util/text_routines.h"
#include "player/core/ctr.h"
#include "player/core/linha_comando.h"
#include "player/core/modos.h"
#include "player/core/servicos.h"
#include "player/core/services/presentation.h"

namespace tavelo::player {
namespace {

// One factory per process, empty until defineFabricaAtividades sets it. While it is empty,
// Carrega_Atividade starts no form.
FabricaAtividade& fabrica() {
  static FabricaAtividade f;
  return f;
}

// Descarrega_Atividade finds the loaded form by its activity name through this; while it is empty,
// nothing is unloaded.
FormaPorTipo& formaPorTipo() {
  static FormaPorTipo f;
  return f;
}

// A QPointer becomes null when its widget is destroyed, so janelaInicial then returns null.
QPointer<QWidget>& inicial() {
  static QPointer<QWidget> w;
  return w;
}

// Line 4 of the players' state file, applied after the feedback settings.
struct Linha4 {
  // Positive replaces the reward maximum and negative turns rewards off (Inc_Reco 0); zero leaves
  // the settings as read.
  qint16 maximo = 0;
  // Negative turns punishment off (Inc_Puni 0).
  qint16 punicao = 0;
};

// A lesson whose form refused to start is not loaded again by the nested
// restarts of the same lesson start.
bool& inicioRecusado() {
  // Cleared at every Inicia_Aula and set when Form_Load fails in Carrega_Atividade.
  static bool recusado = false;
  return recusado;
}

// Applies the command-line items in order; returns line 4 of an AA file.
std::optional<Linha4> aplicaItens() {
  Nucleo& n = nucleo();
  std::optional<Linha4> linha4;
  for (const ItemAula& item : itensAula(n.Linha_Comando)) {
    const QString& k = item.chave;
    const QString& v = item.valor;
    if (k == QLatin1String("CNF") || k == QLatin1String("CFG")) {
      // Items run in order, so a DS or DF after this item overrides the folders it sets, and one
      // before it is overridden.
      n.Configuracao.Init(v, QStringLiteral("\\CADASTROS.MDB"));
      const QString mm = n.Configuracao.Config(QStringLiteral("RUVO_MM"));
      n.Dir_Som = mm + QStringLiteral("\\som\\");
      n.Dir_Fig = mm + QStringLiteral("\\fig\\");
      n.Dir_Exe = n.Configuracao.Config(QStringLiteral("RUVO_EXE"));
      n.Arq_Cfg = n.Configuracao.Config(QStringLiteral("RUVO_CFG")) + QStringLiteral("\\ruvo.cfg");
    } else if (k == QLatin1String("AU")) {
      n.Recompensas2 = 0;
      n.Jogadores = 0;
      n.Alunos_Jogador[1].clear();
      n.Alunos_Jogador[2].clear();
      if (linha4) linha4 = Linha4{};
    } else if (k == QLatin1String("AA")) {
      const EstadoJogadores e = leEstadoJogadores(Le_Arquivo(v));
      n.Recompensas1 = e.recompensas1;
      n.Recompensas2 = e.recompensas2;
      n.Jogadores = e.jogadores;
      // The time limit is taken only from a two-player state.
      if (e.jogadores == 2) n.Tempo_Limite = e.tempoLimite;
      n.Alunos_Jogador[1] = e.alunos1;
      n.Alunos_Jogador[2] = e.alunos2;
      linha4 = Linha4{e.maximo, e.punicao};
    } else if (k == QLatin1String("DS")) {
      n.Dir_Som = v;
    } else if (k == QLatin1String("DF")) {
      n.Dir_Fig = v;
    } else if (k == QLatin1String("AM")) {
      n.Arq_Marcas = v;
      // The marks box is ticked only for a non-empty name, but Marcando is set either way, and
      // Proximo_Passo then restarts the activity instead of moving on.
      if (!v.isEmpty()) Ctr::instance().Grava->setChecked(true);
      n.Marcando = true;
    } else if (k == QLatin1String("CE")) {
      if (!v.isEmpty()) Ctr::instance().Grava->setChecked(true);
      n.Marcando = true;
    } else if (k == QLatin1String("CT")) {
      n.Arq_Captura = v;
      // Carrega_Atividade then stops the lesson instead of writing its start mark.
      n.Captura_Tela_Ativa = true;
    } else if (k == QLatin1String("MT")) {
      n.Em_Montagem = true;
    } else if (k == QLatin1String("MNT") || k == QLatin1String("MOUNT")) {
      n.Em_Escolha = true;
    }
  }
  return linha4;
}

// Redraws a player's earned rewards on its row.
void redesenhaRecompensas(int jogador) {
  Nucleo& n = nucleo();
  const qint16 conta = jogador == 2 ? n.Recompensas2 : n.Recompensas1;
  const int jogadorAntes = n.Jogador;
  // Makes jogador the current player for the drawing; the previous player is put back after.
  n.Jogador = static_cast<qint16>(jogador);
  for (int i = 0; i < std::min<int>(conta, 5); ++i) {
    // These are the slots applyRightAnswer fills. With Max_Reco 3 and count 2, indices 2 and 3 are
    // drawn.
    const int indice = 5 - n.Cfg.Max_Reco + i;
    // A count or maximum that leaves the row (kept from another lesson) draws nothing.
    if (indice >= 0 && indice <= 4) mostraRecompensa(indice, false);
  }
  n.Jogador = static_cast<qint16>(jogadorAntes);
}

void trazJanela(QWidget* w) {
  if (!w) return;
  w->raise();
  w->activateWindow();
}

}  // namespace

// Until these are set, no form is started or unloaded.
void defineFabricaAtividades(FabricaAtividade f) { fabrica() = std::move(f); }
void defineFormaPorTipo(FormaPorTipo f) { formaPorTipo() = std::move(f); }
void defineJanelaInicial(QWidget* janela) { inicial() = janela; }
QWidget* janelaInicial() { return inicial(); }

void Inicia_Aula() {
  Nucleo& n = nucleo();
  Inicializa_Variaveis();
  inicioRecusado() = false;
  // Checked before the items run, because AM and CE call Ctr::instance().
  const bool painelNovo = !Ctr::existe();
  const std::optional<Linha4> linha4 = aplicaItens();
  // A panel loaded in authoring mode shows the second reward row.
  if (painelNovo && n.Em_Montagem) Ctr::instance().P_Rec2->show();
  Monta_Lista_Modos();
  Le_Configuracao_Arquivo(n.Arq_Cfg, n.Cfg);
  if (linha4) {
    // Maximum 3 sets Max_Reco to 3. Maximum -1 keeps the file's maximum but gives no rewards.
    if (linha4->maximo > 0) n.Cfg.Max_Reco = linha4->maximo;
    if (linha4->maximo < 0) n.Cfg.Inc_Reco = 0;
    if (linha4->punicao < 0) n.Cfg.Inc_Puni = 0;
  }

  Ctr& ctr = Ctr::instance();
  ctr.move(ctr.x(), -2);  // 30 twips above the top
  ctr.show();
  Sempre_Visivel(&ctr);

  if (n.Jogadores > 0) {
    ctr.P_Rec2->show();
    // Player 2's row is drawn only in players mode; every lesson then starts with player 1.
    redesenhaRecompensas(2);
    ctr.P_Rec2->update();
  }
  redesenhaRecompensas(1);
  if (n.Jogadores == 2) {
    ctr.tempo.reinicia();  // each lesson gets its whole time
    ctr.Tempo_Max->start();
    C_P_Bar& barra = C_P_Bar::instance();
    barra.mostra(1.0);
    barra.show();
    Sempre_Visivel(&barra);
  }
  n.Jogador = 1;
  Destaca_Jogador();
  if (n.Cfg.Porta_Mouse2 > 0) ctr.MSComm1->abre(n.Cfg.Porta_Mouse2);
  // Runs last, once the panel, rows, time bar and serial pointer are ready.
  Carrega_Atividade();
}

// Joins one item per lesson mode, 1 to ubound, with ';'. Atividade takes the first mode's
// activity, and a lesson without modes leaves the list empty.
void Monta_Lista_Modos() {
  Nucleo& n = nucleo();
  const lesson::Aula& aula = lesson::EstrPeca();
  n.Lista_Modos.clear();
  if (!aula.Modos.isDimensioned()) return;
  n.Atividade = aula.Modos(1).CodAtividade;
  for (int i = 1; i <= aula.Modos.ubound(); ++i) {
    const lesson::ModoAula& m = aula.Modos(i);
    if (!n.Lista_Modos.isEmpty()) n.Lista_Modos += QLatin1Char(';');
    n.Lista_Modos += itemModo({m.CodAtividade, m.CodModo, m.ComFigura, m.ComTexto, m.ComSom, m.Opcao});
  }
}

void Prepara_Modos() {
  Nucleo& n = nucleo();
  n.Propriedades_Aula.clear();
  if (n.Indice_Modo == 0) {
    // Set before a mode is applied: Aplica_Modo reloads the activity, which calls Prepara_Modos
    // again, and the non-zero index keeps that nested call from applying once more.
    n.Indice_Modo = 1;
    Ctr& ctr = Ctr::instance();
    // At least 1, even with an empty mode list.
    ctr.S_Modo->setMaximum(std::max(1, quantidadeItens(n.Lista_Modos)));
    // The change handler runs only when the value really changes, so an unchanged slider needs the
    // direct call.
    if (ctr.S_Modo->value() == 1) {
      Aplica_Modo(0);
    } else {
      ctr.S_Modo->setValue(1);  // its change handler applies the mode
    }
  }
  const lesson::Aula& aula = lesson::EstrPeca();
  // Proximo_Passo compares the reward count with this in memory activities.
  if (aula.Pecas.isDimensioned()) n.N_Pecas = static_cast<qint16>(aula.Pecas.ubound(1));
}

void Aplica_Modo(int submodo) {
  Nucleo& n = nucleo();
  Ctr& ctr = Ctr::instance();
  const ModoAplicado m = aplicaItem(n.Lista_Modos, n.Indice_Modo, submodo);
  n.Modo = m.modo;
  n.SubModo = m.subModo;
  n.Opcoes_Modo = m.opcoes;
  // Index 2, mode 3 and options "FS" show "2: 3-FS".
  ctr.L_Modo->setText(QStringLiteral("%1: %2-%3").arg(n.Indice_Modo).arg(n.Modo).arg(n.Opcoes_Modo));
  if (n.SubModo != 0) {
    ctr.S_SubModo->setMaximum(n.SubModo);
    if (ctr.S_SubModo->value() == n.SubModo) {
      ctr.L_SubModo->setText(QString::number(n.SubModo));
    } else {
      ctr.S_SubModo->setValue(n.SubModo);  // applies the mode again with it
    }
  } else {
    ctr.L_SubModo->hide();
    ctr.L__Submodo->hide();
    ctr.S_SubModo->hide();
  }
  // Every mode application reloads the activity.
  Reinicia_Atividade();
}

void Limita_SubModo(int limite) {
  Nucleo& n = nucleo();
  Ctr& ctr = Ctr::instance();
  if (limite == 0) {
    ctr.S_SubModo->hide();
    ctr.L_SubModo->hide();
    ctr.L__Submodo->hide();
    n.SubModo = 0;
    return;
  }
  // With SubModo 5 and limite 3, SubModo becomes 3 and so does the slider.
  if (limite < n.SubModo) n.SubModo = static_cast<qint16>(limite);
  if (ctr.S_SubModo->value() > limite) ctr.S_SubModo->setValue(limite);
  ctr.S_SubModo->setMaximum(limite);
  ctr.S_SubModo->setValue(n.SubModo);
  ctr.L_SubModo->setText(QString::number(n.SubModo));
}

void Carrega_Atividade() {
  Nucleo& n = nucleo();
  // Every load and reload sends the result first.
  Envia_Resultado();
  Prepara_Modos();

  Ctr& ctr = Ctr::instance();
  ctr.show();
  trazJanela(&ctr);

  // Ready: the block runner first, else the manager.
  const qint32 hub = ModKestal::findHub(true);
  if (hub != 0) ModKestal::SendCopyData(hub, ModKestal::handleOf(&ctr), MSG_DADOS_JOGO, QString());
  QApplication::processEvents();
  if (hub == 0) MsgBox(MsgProblemaComunicacao, vbInformation, TituloGanchos);

  FormaAtividade* forma = fabrica() ? fabrica()(n.Tipo_Atividade.toUpper()) : nullptr;
  // Nested reloads from Prepara_Modos and Aplica_Modo reach this too; a form refused once is not
  // started again in the same lesson start.
  if (forma && !forma->carregado() && !inicioRecusado()) {
    const bool iniciou = forma->Form_Load();
    n.Hwnd_Atividade = forma;
    if (!iniciou) {
      // The lesson does not suit its form: say so and go on with the hub's next
      // lesson, keeping the pupil's answers, instead of ending the player.
      inicioRecusado() = true;
      QApplication::beep();
      forma->Form_Unload();
      MsgBox(QStringLiteral("A atividade \"%1\" não pôde ser iniciada com esta aula.").arg(n.Tipo_Atividade),
             vbExclamation, QStringLiteral("Ruvo"));
      // Deferred to the event loop, so the next lesson starts after this load and its message box
      // have returned.
      QTimer::singleShot(0, qApp, [] { Proxima_Aula(); });
      return;
    }
  }
  if (!n.Captura_Tela_Ativa) {
    Grava_Marca(0, QString());
    // Starts the answer clock that recordAnswer reads for the seconds of the first answer.
    Marca_Tempo();
  } else {
    // The screen capture of the lesson print is not part of this player; the
    // lesson stops as it did after its capture.
    Interrompe_Aula();
  }
  trazJanela(n.Hwnd_Atividade);
}

void Descarrega_Atividade() {
  Nucleo& n = nucleo();
  // With nothing loaded the panel stays as it is.
  if (n.Atividade_Carregada.isEmpty()) return;
  // Forms are hidden, not destroyed: their running animation scripts are stopped here.
  Para_Animacoes();
  if (formaPorTipo()) {
    if (FormaAtividade* forma = formaPorTipo()(n.Atividade_Carregada)) forma->Form_Unload();
  }
  if (Ctr::existe()) Ctr::instance().hide();
}

void Reinicia_Atividade() {
  Descarrega_Atividade();
  Carrega_Atividade();
}

// The option letters are matched case-sensitively.
bool Opcao_Figura() { return nucleo().Opcoes_Modo.contains(QLatin1Char('F')); }
bool Opcao_Som() { return nucleo().Opcoes_Modo.contains(QLatin1Char('S')); }
bool Opcao_Texto() { return nucleo().Opcoes_Modo.contains(QLatin1Char('T')); }
void Ajuda() {}

void Sempre_Visivel(QWidget* form) {
  setStaysOnTop(form, true);
}

QPoint posicaoAtividade() {
  if (!Ctr::existe()) return QPoint(0, 0);
  const Ctr& ctr = Ctr::instance();
  // Places the activity just below the panel; (0, 0) when there is no panel.
  return QPoint(ctr.x(), ctr.y() + ctr.height());
}

// Existence is checked before instance() is called.
bool painelVisivel() { return Ctr::existe() && Ctr::instance().isVisible(); }
QScrollBar* S_SubModo() { return Ctr::instance().S_SubModo; }
QLabel* L_SubModo() { return Ctr::instance().L_SubModo; }

}  // namespace tavelo::player
