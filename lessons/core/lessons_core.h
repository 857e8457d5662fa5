#pragma once
// LessonsCore: the lesson runner without its widgets. It keeps the run state,
// the message record and the screen model, handles the script manager's
// messages (TrataWM_COPYDATA), builds the item buttons and level options of
// each list, walks the levels with the breadcrumb, and speaks items and help.
//
// What callers rely on:
// - Every request goes through the Gerente; a reply arrives inside the send
//   and is handled by TrataWM_COPYDATA before the send returns, so a list that
//   skips a level with one item nests the next list inside its own handling.
//   The core is written for that: a builder reads its text before it sends.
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

#include "common/util/clock.h"
#include "common/util/handler_gate.h"
#include "common/util/page_folder.h"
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
  Gerente& gerente() { return gerente_; }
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

  // --- performance sheets (2116) ---
  // The manager answers every sheet request it took, in the order it took
  // them, with the reply's parts and then an empty text; a busy one answers
  // once it is free. Each sheet asked for (a period of a chart window) has
  // its own number, and every part goes to the sheet whose request is first
  // in line when the part comes: a reply owed to a sheet asked for before,
  // or to a window closed since, fills no other.
  int novaPlanilha() { return ++planilhas_; }
  // Sends one request of sheet dono (MSG_ROTEIROS_DISCIPLINA); false when
  // nothing was delivered.
  bool pedePlanilha(int dono, const QString& texto);

  // Tells the manager the pupil and class (2109, 2110) under which it logs
  // the runs from now on; pupil 0: none, and no run is logged.
  void informaAluno(qint32 aluno, qint32 classe);

  // --- first activation ---
  // Asks for the first list (2089 with the filter) and keeps asking, from the
  // event loop, until a 2089 reply comes or the wait ends; then asks the
  // manager which pupil and class it has (2109 with no text), which it
  // answers with 2109 and 2110: a runner that chose nobody changes nobody,
  // and shows the manager's. Runs once per run.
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
  // first wait: the manager sends the class last.
  void alunoDoGerente(quint32 codigo, const QString& texto);
  void reenvia();
  // The handling of a message; dono: the sheet whose request a 2116 answers
  // (0: none asked for it).
  bool trata(qint32 wParam, quint32 codigo, const QString& texto, int dono);
  // The sheet a 2116 part that comes now answers; an empty text ends its request.
  int chegaPlanilha(const QString& texto);

  // Declared first: it outlives every member whose work it may still hold.
  HandlerGate gate_;
  Gerente& gerente_;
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
  int pedidos_ = 0;
  int esperaMaxima_ = kEsperaPrimeiraLista;
  QTimer reenvio_;
  QElapsedTimer relogio_;

  // Sheets: the last number given, and the requests taken and not wholly
  // answered, in order, with the manager window that took them.
  int planilhas_ = 0;
  QList<int> planilhasPedidas_;
  qint32 gerentePlanilhas_ = 0;
};

}  // namespace tavelo::lessons
