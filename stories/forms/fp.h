#pragma once
// FP, the story board's main form ("Histórias - Tavelo"): the board, the
// palette, the preview, the command buttons and the menus over the model
// StoryBoard, which its core (StoriesCore) owns with the hub's messages. It
// shows each story the core sets up, says next, previous and end through the
// core, and stays loaded and hidden between stories until the core ends.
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

#include "stories/core/paginas.h"
#include "stories/core/stories_core.h"
#include "stories/forms/fimpr.h"

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace tavelo::stories {

class PicQuadro;
class TabelaPaleta;

class FP : public QMainWindow, public StoriesWindows {
  Q_OBJECT
 public:
  explicit FP(StoriesCore& core);
  ~FP() override;

  // After the core's start-up: the menus and the form's place.
  void inicia();

  void historiaMontada() override;
  void mostraQuadro() override { show(); }
  void mostraJogo(const GameEntry& jogo) override;
  void descartaPrevia() override;
  void fechaQuadro() override { close(); }

  void Operacao_Click(int index);
  void CmdJogos_Click();
  void CmdBaralho_Click();
  void ArqSair_Click() { close(); }
  void impr_Click();
  void impr2_Click();
  void RF_Click();
  // One scanning step (the timer's tick).
  void Timer_Timer();

  StoryBoard& modelo() { return core_.modelo(); }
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
  // The lesson ends from the board ("Terminar", "Sair", the close box): the hub
  // hears it and goes on (no hub: the board ends, nothing could show it again).
  void terminaLicao();
  // Runs an action of the model and shows the result.
  template <class F>
  void age(F&& acao) {
    acao();
    sincroniza();
  }

  StoriesCore& core_;
  StoryBoard& modelo_;
  FigurasHistoria& figuras_;
  QPointer<FImpr> fimpr_;
};

}  // namespace tavelo::stories
