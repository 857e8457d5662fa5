#pragma once
// FP, the story board's main form ("Histórias - Tavelo"): the board, the
// palette, the preview, the command buttons and the menus over the model
// StoryBoard. It takes stories from the hub (2060), answers that it is ready
// (2123), reports next, previous and end, and stays loaded and hidden between
// stories until the hub's 2071 ends the program.
//
// While FP is the active window every key reaches the form before the focused
// control, which still gets it: with scanning on, any key that types a
// character places the highlighted figure ("+" and "-" change the pace, Esc
// takes the cell mark away), and releasing Delete takes the marked cell off.
#include <QMainWindow>
#include <QPointer>
#include <QVector>

#include <functional>
#include <memory>

#include "common/config/tavelo_ruvo.h"
#include "stories/core/figuras.h"
#include "stories/core/paginas.h"
#include "stories/core/quadro_historia.h"
#include "stories/core/som_celula.h"
#include "stories/forms/fimpr.h"

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace tavelo::stories {

class PicQuadro;
class TabelaPaleta;

class FP : public QMainWindow {
  Q_OBJECT
 public:
  FP();
  ~FP() override;

  // Start-up after the form is loaded: defaults, the command line ("/cfg:"),
  // the sound output, the middle-line menu, the form's place. Hooks the form
  // so that the hub's messages reach TrataWM_COPYDATA.
  void Main(const QString& linhaComando);
  void LeParametros(const QString& linhaComando);

  bool TrataWM_COPYDATA(qint32 wParam, quint32 code, const QString& text);
  // A message as the hooked window takes it: through the program's handler
  // gate, so that one arriving while a handler runs or a box or dialog is open
  // is handled after it, in order.
  bool recebe(quint32 code, const QString& text);
  // A story from the hub: set up, 2123 to the hub, shown.
  void Monta_Historia(const QString& textoAula);
  void Monta_Jogos(const QString& texto);

  void Operacao_Click(int index);
  void CmdJogos_Click();
  void CmdBaralho_Click();
  void ArqSair_Click() { close(); }
  void impr_Click();
  void impr2_Click();
  void RF_Click();
  // One scanning step (the timer's tick).
  void Timer_Timer();

  StoryBoard& modelo() { return modelo_; }
  const Tavelo_Ruvo& configuracao() const { return cfg_; }
  const FigurasHistoria& figuras() const { return figuras_; }
  bool Encerrando() const { return encerrando_; }
  // Ends the program once the running handler has returned; tests replace it.
  std::function<void()> onEnd;
  // The print preview while it is loaded.
  FImpr* previa() const { return fimpr_; }
  // Shows the model again: board, palette, preview, menus and timer.
  void sincroniza();

  PicQuadro* Pic;
  TabelaPaleta* Tabela;
  QGroupBox* FrVisu;
  QLabel* Preview;
  QGroupBox* Cmds;
  QVector<QPushButton*> Operacao;
  QPushButton* CmdBaralho;
  QPushButton* ImprimirHist;
  QPushButton* ImprimirBar;
  QPushButton* CmdJogos;
  QTimer* Timer;
  QAction* impr;
  QAction* impr2;
  QAction* ArqSair;
  QAction* LimpFrel;
  QAction* OpExibeLinhas;
  QAction* ExbCol;
  QAction* ELM;
  QAction* Moldura;
  QAction* MF;
  QAction* RF;
  QAction* Corr_Texto;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void criaMenus();
  void criaControles();
  void atualizaPreview();
  void atualizaTimer();
  FImpr& abrePrevia();
  MarcaImpressao marca();
  // The program's end: the hub's 2071, or a board hidden with no hub to show it again.
  void encerra();
  // The lesson ends from the board ("Terminar", "Sair", the close box): the hub
  // hears it and goes on (no hub: the board ends, nothing could show it again).
  void terminaLicao();
  // Runs an action of the model and shows the result.
  template <class F>
  void age(F&& acao) {
    acao();
    sincroniza();
  }

  Tavelo_Ruvo cfg_;
  StoryBoard modelo_;
  FigurasHistoria figuras_;
  std::unique_ptr<SomCelula> som_;
  bool placaSom_ = false;
  bool encerrando_ = false;
  QPointer<FImpr> fimpr_;
};

}  // namespace tavelo::stories
