#pragma once
// LessonsCore: the lesson runner without its widgets. It keeps the run state,
// the message record and the screen model, handles the script manager's
// messages (TrataWM_COPYDATA), builds the item buttons and level options of
// each list, walks the levels with the breadcrumb, and speaks items and help.
//
// What callers rely on:
// - Every message to the manager goes through the channel (canal.h), which
//   matches each reply to the request it answers: a reply no request owes,
//   or one whose request was replaced (the teacher went on: another level,
//   pupil, block or sheet) or whose window closed by the time it is handled,
//   reaches nothing. A reply usually
//   arrives inside the send and is handled by TrataWM_COPYDATA before the
//   send returns, so a list that skips a level with one item nests the next
//   list inside its own handling. The core is written for that: a builder
//   reads its text before it sends.
// - One handler at a time (the core's HandlerGate, the program's own): a
//   message that arrives outside the runner's own send while a handler runs
//   or a box is open (a reply the manager sends late, once it is free) is
//   handled after it, in order. No handler runs the event loop.
// - The screen model changes step by step and the observer hears of each
//   change at once.
// - The teacher's windows are reached only through JanelasSiltra; without
//   them the messages meant for them are dropped and the main window's manual
//   window counts as hidden.
#include <QDate>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "common/util/clock.h"
#include "common/util/handler_gate.h"
#include "common/util/page_folder.h"
#include "lessons/core/canal.h"
#include "lessons/core/gerente.h"
#include "lessons/core/hover.h"
#include "lessons/core/som.h"
#include "lessons/core/state.h"
#include "lessons/core/tela.h"

namespace tavelo {
class Tavelo_Ruvo;
}

namespace tavelo::lessons {

class JanelasSiltra;

class LessonsCore : public QObject {
  Q_OBJECT
 public:
  // The first list is asked for again every kIntervaloPedido ms until a
  // reply comes, for at most kEsperaPrimeiraLista ms.
  static constexpr int kIntervaloPedido = 250;
  static constexpr int kEsperaPrimeiraLista = 30000;
  // How often the runner looks for a manager window it has not spoken to.
  static constexpr int kVigiaGerente = 1000;
  // The main window's width in twips as designed.
  static constexpr int kLarguraJanela = 12000;

  LessonsCore(Gerente& gerente, SomSiltra& som, QObject* parent = nullptr);
  ~LessonsCore() override;

  EstadoSiltra& estado() { return estado_; }
  const EstadoSiltra& estado() const { return estado_; }
  TelaSiltra& tela() { return tela_; }
  const TelaSiltra& tela() const { return tela_; }
  const RegistroMensagem& registro() const { return registro_; }
  EstadoHover& hover() { return hover_; }
  // The one way to the manager for the core and every window: the manager
  // itself is reached through it alone.
  CanalGerente& canal() { return canal_; }
  SomSiltra& som() { return som_; }
  // The private folder of the printed pages (level and performance), removed with the core.
  PageFolder& paginas() { return paginas_; }

  void setObservador(ObservadorTela* observador) { observador_ = observador; }
  void setJanelas(JanelasSiltra* janelas) { janelas_ = janelas; }
  JanelasSiltra* janelas() const { return janelas_; }
  // The configuration: the help sounds are found through it.
  void setConfiguracao(const Tavelo_Ruvo* cfg) { cfg_ = cfg; }
  const Tavelo_Ruvo* configuracao() const { return cfg_; }
  // Today's date for the teacher's windows (the program: the clock; tests: a fixed day).
  void setHoje(std::function<QDate()> f) { hoje_ = std::move(f); }
  QDate hoje() const { return hoje_ ? hoje_() : Clock::today(); }
  // The main window's width in twips, which sets the buttons to a row.
  void setLarguraJanela(int twips) { larguraJanela_ = twips; }
  int larguraJanela() const { return larguraJanela_; }

  // Resets the level tables, the filter and the hover (IniciaTabelas).
  void IniciaTabelas();

  // --- messages ---
  // The program's gate (its boxes and dialogs hold it).
  HandlerGate& gate() { return gate_; }
  // A message as the transport hands it over: inside the runner's own send it
  // is that request's reply and is handled there; otherwise through the gate.
  bool recebe(qint32 wParam, quint32 codigo, const QString& texto);
  // The dispatcher: keeps the record, sets the level and draws lists, or hands
  // the text to the teacher's windows. Always takes the message.
  bool TrataWM_COPYDATA(qint32 wParam, quint32 codigo, const QString& texto);

  // The teacher chose this pupil and class in the window escolhidoEm (the
  // history window): the runner's from now on, told to the manager (2109,
  // 2110), which files under them the runs the runner starts; pupil 0: none,
  // and no run of the runner's is logged. The choice goes first from the
  // window she chose in, the teacher's word, which also takes a run the
  // manager started itself; then from the main window, the pupil of the
  // runner's scripts. With no manager window up (or one that did not take
  // them) they are told as soon as a manager's window comes; a later choice
  // replaces them.
  void informaAluno(qint32 aluno, qint32 classe, qint32 escolhidoEm = 0);
  // Starts a script (2061): the one way the runner's windows start one. The
  // runner's pupil and class go first (2109, 2110, from the same window), so
  // that the manager files the run under the pupil the runner shows, whatever
  // another program told it meanwhile and whichever manager runs now. Without
  // a pupil the teacher is asked first, since nothing of the run is logged.
  // False when nothing was started.
  bool executaRoteiro(qint32 codigo);
  // How often the runner looks for a manager's window it has not spoken to
  // (one started since: a new handle) (tests).
  void setEsperaGerente(int intervaloMs) { vigiaGerente_.setInterval(intervaloMs); }

  // The course the teacher chose (0: all): the manager selects its scripts
  // and says so (2114), and only then is it the runner's course, which the
  // tree starts from; a selection the manager could not make leaves the
  // course as it was. With no manager it is the course the next one starts with.
  void escolheCurso(qint32 codigo);
  // A selection of scripts (2096) asked by a window; the manager's word that
  // it changed (2114) takes the tree back to its first level.
  void pedeSelecao(const QString& texto);

  // --- first activation ---
  // Asks for the first list (2089 with the filter) and keeps asking, from the
  // event loop, until a 2089 reply comes or the wait ends; then tells the
  // manager the pupil the teacher chose, or, when she chose nobody, asks it
  // which pupil and class it has (2109 with no text), which it answers with
  // 2109 and 2110: a runner that chose nobody changes nobody, and shows the
  // manager's. Every manager window that comes later (a manager closed or
  // killed and started again by hand) is met the same way. Runs once per run.
  void primeiraAtivacao();
  bool esperandoPrimeiraLista() const { return reenvio_.isActive(); }
  // Other bounds for the wait (tests).
  void setEsperaPrimeiraLista(int intervaloMs, int maximoMs) {
    reenvio_.setInterval(intervaloMs);
    esperaMaxima_ = maximoMs;
  }
  int pedidosPrimeiraLista() const { return pedidos_; }

  // --- item buttons ---
  void MontaBotoes();
  void MontaRoteirosBloco();
  void OcultaBotoes(int primeiro);
  // --- level options ---
  void MontaNiveis();
  void LimpaOpcoes();
  void Dif_Click(int indice);
  void FB_Click(int indice);

  // --- levels and breadcrumb ---
  void SelecionaItem(int indice);
  void Botao_Click(int indice);
  void IncluiSequencia(const QString& nivel, const QString& nome, const QString& figura, const QString& som,
                       int indice);
  void LimpaSequencia(int primeiro);
  void Image1_Click();
  void Image2_Click();
  void Seq_Click(int indice);
  void Texto_Click(int indice) { Botao_Click(indice); }
  void Texto2_Click(int indice);
  // A line of the pupil's history or of a block (a script with its lesson-tree
  // path) chosen in the teacher's window: the breadcrumb shows the path's six
  // levels. A history line then asks for the scripts under the path (2095), a
  // block line for the lessons of its script (2097).
  void escolheLinhaHistorico(const QString& linha);
  void escolheLinhaBloco(const QString& linha);
  // Key codes: F1 112 (the level's help sound), Esc 27 (stop the sound).
  void Form_KeyDown(int tecla);

  // --- hover and pointer ---
  void Botao_MouseMove(int k);
  void Seq_MouseMove(int k);
  void I_MouseMove();  // also Image1, Image2: stop the sound
  void T_Timer();
  // A right click on Botao(k) while the block register is open adds the script.
  void Botao_MouseDown(int k, bool direito);

 private:
  void passoLista();
  void notificaBotao(int k);
  void notificaSequencia(int k);
  void notificaOpcoes();
  void notificaRotulos();
  void notificaProgresso();
  void garanteBotao(int k);
  void enviaCurso();
  void mostraCaminho(const QString& linha);
  void terminaEspera();
  // The manager's pupil (2109) or class (2110), which it says after the
  // first wait: the manager sends the class last. A choice the teacher made
  // since the question is not undone by its answer.
  void alunoDoGerente(quint32 codigo, const QString& texto);
  void reenvia();
  // A manager window the runner has not spoken to yet (none, or one started
  // since) is told the runner's pupil and class, or asked whom it has while
  // the runner has none of its own. Nothing without a window.
  void acompanhaGerente();
  // The runner's pupil and class to the manager (2109, 2110); false when not
  // both were taken.
  bool dizAluno();
  // The handling of a message, as the channel counted it when it came.
  bool trata(qint32 wParam, quint32 codigo, const QString& texto, const CanalGerente::Chegada& chegada);
  // A request of the tree (2089 to 2095, 2097): each replaces the one before.
  void pedeLista(quint32 codigo, const QString& texto, bool substitui = true);

  // Declared first: it outlives every member whose work it may still hold.
  HandlerGate gate_;
  Gerente& gerente_;
  CanalGerente canal_{gerente_};
  // The owners of the tree's lists and of the scripts' selection.
  int donoArvore_ = canal_.novoDono();
  int donoSelecao_ = canal_.novoDono();
  // The courses chosen whose selection the manager has not confirmed yet, by request.
  std::map<int, QString> cursosPedidos_;
  SomSiltra& som_;
  const Tavelo_Ruvo* cfg_ = nullptr;
  JanelasSiltra* janelas_ = nullptr;
  ObservadorTela* observador_ = nullptr;
  std::function<QDate()> hoje_;
  int larguraJanela_ = kLarguraJanela;

  EstadoSiltra estado_;
  TelaSiltra tela_;
  PageFolder paginas_;
  RegistroMensagem registro_;
  EstadoHover hover_;

  // First activation.
  bool ativacaoIniciada_ = false;
  bool respostaDisciplinas_ = false;
  // The manager was asked whom it has, and the teacher chose nobody since.
  bool perguntaAluno_ = false;
  // The runner has a pupil of its own: the teacher chose one (or none), or
  // it took the manager's answer.
  bool alunoProprio_ = false;
  // The manager window last told the runner's pupil (or asked whom it has).
  qint32 gerenteInformado_ = 0;
  QTimer vigiaGerente_;
  int pedidos_ = 0;
  int esperaMaxima_ = kEsperaPrimeiraLista;
  QTimer reenvio_;
  QElapsedTimer relogio_;
};

}  // namespace tavelo::lessons
