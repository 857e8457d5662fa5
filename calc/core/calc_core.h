#pragma once
// The calculator program without its widgets: the module state, the lesson,
// the keypad, the three grids and what each form shows, with the message
// dispatcher, the lesson set-up and the close sequence. The forms draw the
// faces and forward their events here; tests drive it directly.
//
// The close sequence is one state machine over the flags Encerrando and the
// forms' loaded state:
// - the hub's 2071, a close of the worksheet while Encerrando, or a close of
//   the calculator while Encerrando outside the worksheet answer the hub with
//   2071 once (not when the pupil has left the lesson by next or previous and
//   no lesson came since: the hub logs the run then), withdraw the window
//   (Unhook) and unload the forms; once the window is withdrawn, or no form is
//   left loaded, the program ends;
// - Finaliza ends a lesson screen; in authoring it asks once whether to save
//   (Cancel goes back to authoring), and the save goes to the script manager
//   only (absent: the box; a lesson too long for a message: its own message;
//   either way authoring stays open);
// - the hub's end (its 2071, or its window gone) while authoring holds edits
//   not yet saved ends nothing: the author is told that the hub is gone, keeps
//   every edit and saves to whichever manager is there then; the hub's end
//   comes once authoring has ended. A lesson (2060) that comes meanwhile waits
//   for authoring's end too, and is set up then;
// - the session's end (fimDaSessao) closes as the calculator's close does,
//   its authoring question asked (Cancel, or a save that did not happen,
//   keeps the edits and the program), and then as the hub's 2071 does: the
//   hub of the lesson shown hears 2071 once, and the program ends.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "calc/core/cell_grid.h"
#include "calc/core/sorteio.h"
#include "calc/core/state.h"
#include "calc/core/teclado.h"
#include "common/config/tavelo_ruvo.h"
#include "common/lesson/estr_peca.h"
#include "common/util/cmdline.h"

namespace tavelo::calc {

// What the core asks of the program around it.
class CalcHost {
 public:
  virtual ~CalcHost() = default;
  // Sends to the hub (the script manager, else the block runner; only the
  // manager when asked) with the calculator's window as the sender; shows the
  // communication box and answers false when no hub took the text.
  virtual bool enviaAoHub(quint32 codigo, const QString& texto, bool soGerenciador) = 0;
  // Withdraws the calculator's window: no message reaches the program any more.
  virtual void unhook() = 0;
  // Ends the program once the running handler has returned.
  virtual void encerraPrograma() = 0;
  // An input box: prompt and default. It answers once it closes (nothing when
  // cancelled); messages that come meanwhile wait for it.
  virtual void caixaDeEntrada(const QString& prompt, const QString& padrao,
                              std::function<void(const std::optional<QString>&)> resposta) = 0;
  // Runs the work once the running handler has returned (a sender gets its
  // answer first).
  virtual void depois(std::function<void()> trabalho) { trabalho(); }
  // The faces changed: the forms draw them again.
  virtual void atualiza() {}
  // Gives the display the focus.
  virtual void focaVisor() {}
};

// The authoring save refused because the lesson text is longer than one message can carry.
inline const QString MsgAulaGrandeDemais = QStringLiteral(
    "A aula é grande demais para ser gravada (mais de 204.799 caracteres). "
    "Nada foi enviado ao Gerenciador de Roteiros.");

// The author's edits outlive the hub that went: said once, when it goes.
inline const QString TituloCalculadora = QStringLiteral("Calculadora");
inline const QString MsgEdicaoGuardada = QStringLiteral(
    "O Gerenciador de Roteiros foi fechado. As alterações desta aula continuam aqui e não foram perdidas: "
    "com o Gerenciador aberto de novo, clique em \"Fim da Montagem\" para gravá-las.");

// Where the answer key opens: beside the calculator, never over its keypad
// (the exercise grid's own lessons of mode 2: over the grid).
enum class PosicaoGabarito { Nenhuma, AoLadoDaCalculadora, AlinhadaADireita };

// What the keypad, the grids and the forms hold for the lesson on screen: a
// lesson's set-up starts it anew, so that nothing one lesson showed, drew,
// typed or switched reaches the next.
struct DadosDaAula {
  Teclado teclado;
  CellGrid exercicio{16, 4, 1};
  CellGrid gabarito{16, 4, 1};
  CalcFace calc;
  PlanFace plan;
  PosicaoGabarito posicaoGabarito = PosicaoGabarito::Nenhuma;
  bool operator==(const DadosDaAula&) const = default;
};

class CalcCore : public DadosDaAula {
 public:
  explicit CalcCore(CalcHost& host, RandomSource sorteio = RandomSource());

  // State and content (the lesson's own in EstadoDaAula and DadosDaAula).
  EstadoCalc estado;
  lesson::Aula aula;
  RandomSource sorteio;
  Tavelo_Ruvo& Cfg() { return cfg_; }
  Janela& janela(Form f) { return janelas_[std::size_t(f)]; }
  const Janela& janela(Form f) const { return janelas_[std::size_t(f)]; }
  // True once the close sequence has withdrawn the window or unloaded every form.
  bool encerrado() const { return encerrado_; }
  // Whether the form was asked to come in front of the others since the last
  // call (a form already shown is brought forward, not only shown).
  bool tomaPedidoDeFrente(Form f) { return std::exchange(frente_[std::size_t(f)], false); }

  // Start-up, with the items of the command line ("@" applied): CFG loads the
  // configuration, AU the lesson code, MT authoring, AL the pupil.
  void LeParametros(const QList<LessonItem>& itens);

  // The dispatcher (2060, 2071, 2122, 2123; other codes are not taken, and
  // none once the program has ended).
  bool TrataWM_COPYDATA(quint32 codigo, const QString& texto);
  static bool aceita(quint32 codigo);
  // The hub's window is gone without its 2071: its end, with nobody to answer.
  void hubPerdido() { encerraPorHub(true); }
  // Authoring holds edits that the manager has not stored yet.
  bool edicoesPendentes() const;
  // The text reopens the lesson of the editing authored here (its author gave
  // up its save to keep what another machine stored).
  bool reabreEstaEdicao(const QString& texto) const;
  // The lesson text that "Fim da Montagem" would save now.
  QString textoDaEdicao() const;

  // Lesson set-up and screens.
  void Prepara_Aula();
  void Monta_Tela();
  void Tela_Execucao();
  void Tela_Montagem();
  void ativaCalc();

  // Calculator form.
  void Bt_Anterior_Click() { navegaCalc(false); }
  void Bt_Proxima_Click() { navegaCalc(true); }
  void Bt_Fechar_Click();
  void Bt_Fim_Click() { Finaliza(); }
  void Bt_Confere_Click();
  void Bt_Modifica_Click();
  void CmdPlanilha_Click() { mostra(Form::Plan); }
  void CmdExibicao_Click();
  void Cmb_Atividade_Click(int item);
  void Cmb_Modo_Click(int item) { calc.Cmb_Modo = item; }
  void Cmb_Coluna_Click(int item);
  void Txt_Coluna_Change(const QString& texto);
  void CmdArquivos_Click();
  void Form_Click();
  // A key released on the calculator form (ignored in authoring).
  void teclaSolta(const Tecla& tecla);
  // The exercise grid.
  void gradeFoco(bool dentro);
  void gradeDuploClique();
  void gradeTecla(QChar tecla);

  // Answer key.
  void Confere_Fechar_Click() { esconde(Form::Confere); }

  // Worksheet form.
  void CmdAnterior_Click() { navegaPlan(false); }
  void CmdProxima_Click() { navegaPlan(true); }
  void CmdFim_Click();
  void CmdConfere_Click();
  void CmdModifica_Click();
  void Plan_CmdPlanilha_Click();
  void CmdEditor_Click();
  void Plan_CmdArquivos_Click();
  void OptReais_Click(bool marcado);
  void Plan_Cmb_Coluna_Click(int item);
  void Plan_Txt_Coluna_Change(const QString& texto);
  void txtArqv_GotFocus(const QString& texto);
  void TxtInstruc_Change(const QString& texto) { plan.TxtInstruc = texto; }
  void planDuploClique();
  void planTecla(QChar tecla);

  // The games button of either form.
  void CmdJogos_Click(Form form);
  void Monta_Jogos(const QString& resposta);

  // Close requests of the two main forms by their window's close box; false
  // cancels the close.
  bool Calc_QueryUnload() { return fechaPeloUsuario(Form::Calc); }
  bool Plan_QueryUnload() { return fechaPeloUsuario(Form::Plan); }

  void Finaliza();
  // The session ends (the system's end signal, the desktop's quit).
  void fimDaSessao();

 private:
  void recebeAula(QString texto);
  // The one place where a lesson's state starts: as a calculator just started has it.
  void comecaAula();
  // The lesson text is the lesson of this code.
  static bool mesmaAula(QString texto, float codAula);
  void navegaCalc(bool proxima);
  void navegaPlan(bool proxima);
  bool fechaCalc(bool programa);
  bool fechaPlan(bool programa);
  void encerraPorHub(bool perdido = false);
  // The hub's end held for the author's edits comes once authoring has ended.
  void fimDoHubAdiado();
  void ecoEncerra();
  void unhook();
  void descarrega(Form form);
  bool fechaPeloUsuario(Form form);
  void verificaFim();
  void mostra(Form form, bool noTopo = false);
  void esconde(Form form);
  void noTopo(Form form, bool topo);
  void mostraGabarito();
  void editaCelula(CellGrid& grade, bool planilha);
  void teclaCelula(CellGrid& grade, QChar tecla);
  void atualiza() { host_.atualiza(); }

  CalcHost& host_;
  Tavelo_Ruvo cfg_;
  std::array<Janela, 4> janelas_{};
  std::array<bool, 4> frente_{};
  bool finalizando_ = false;
  bool ecoEnviado_ = false;
  bool saiuDaAula_ = false;  // next or previous was sent and no lesson came since
  bool unhooked_ = false;
  bool encerrado_ = false;
  int descarregando_ = 0;
  QString edicaoInicial_;                // the lesson as authoring started, in its saved form
  bool fimDoHubPendente_ = false;        // the hub went while authoring held edits
  std::optional<QString> aulaEmEspera_;  // a lesson that came while authoring held edits
  quint64 geracao_ = 0;                  // counts the lessons set up
  float codAulaDaLinha_ = 0;             // the lesson code of the command line ("AU")
};

}  // namespace tavelo::calc
