// The player's windows as its core asks for them: the start-up window, the
// control panel, the remaining-time bar and the print.
#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include "common/transport/mod_kestal.h"
#include "common/ui/open_windows.h"
#include "common/ui/stay_on_top.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/core/authoring_contract.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"
#include "player/forms/panel/ctr.h"
#include "player/forms/print/impressao.h"
#include "player/forms/program.h"
#include "player/forms/startup/finicial.h"

#include <utility>

namespace tavelo::player {
namespace {

// A function-local static, empty until setBeeper fills it; while it is empty, beep uses
// QApplication::beep.
std::function<void()>& beeper() {
  static std::function<void()> b;
  return b;
}

// Null is allowed, since a QPointer to a window that has gone reads as null.
void bringToFront(QWidget* w) {
  if (!w) return;
  w->raise();
  w->activateWindow();
}

// Once the hub has ended the player, the program goes with its last window:
// every window of the program that hides or goes is a reason to look again.
class EndWithLastWindow : public QObject {
 public:
  // Filters the events of every object in the application; it is made only after the hub has ended
  // the player.
  EndWithLastWindow() { qApp->installEventFilter(this); }

 protected:
  // The check is deferred with singleShot(0), so the hide or close completes before anyWindowOpen
  // looks. Returning false leaves every event to its target.
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    const QEvent::Type tipo = evento->type();
    if ((tipo == QEvent::Hide || tipo == QEvent::Close) && objeto->isWidgetType() &&
        static_cast<QWidget*>(objeto)->isWindow())
      QTimer::singleShot(0, this, [] {
        if (!anyWindowOpen()) QCoreApplication::exit(0);
      });
    return false;
  }
};

// PlayerWindows made of Qt widgets. The start window exists from construction; the panel, the time
// bar and the print are made on first use.
class FormsWindows final : public PlayerWindows {
 public:
  explicit FormsWindows(PlayerCore& nucleo) : core_(nucleo), inicial_(std::make_unique<FInicial>(nucleo)) {}
  // The explicit resets destroy the panel and then the bar before impressao_ and fim_, which the
  // members' reverse order would otherwise destroy first.
  ~FormsWindows() override {
    ctr_.reset();
    barra_.reset();
  }

  void hookStartWindow(std::function<bool(qint32, quint32, const QString&)> dispatcher) override {
    Program::hook(inicial_.get(), std::move(dispatcher));
  }
  void unhook() override { ModKestal::Unhook(); }
  void hideFromHubs() override {
    inicial_->setWindowTitle(caption::Player + QStringLiteral(" (edição do autor)"));
  }
  void hideStartWindow() override { inicial_->hide(); }
  QWidget* startWindow() const override { return inicial_.get(); }
  qint32 startWindowHandle() const override { return ModKestal::handleOf(inicial_.get()); }
  // The print is told first, then the start window and the panel close. With agora set, the
  // program ends even if windows are open; otherwise the fim_ check makes the end-with-last-window
  // filter only once.
  void endPlayer(bool agora) override {
    if (impressao_) impressao_->playerEnded();
    inicial_->close();
    if (ctr_) ctr_->close();
    if (!anyWindowOpen() || agora) {
      QCoreApplication::exit(0);
      return;
    }
    // A window still open (a form's own, a figure left by an animation) keeps
    // the program until it goes.
    if (!fim_) fim_ = std::make_unique<EndWithLastWindow>();
  }
  // Unhooks only when the hooked window is this start window, so a hook held by another window
  // stays.
  void closing() override {
    if (ModKestal::hookedWindow() != 0 && ModKestal::widgetOf(ModKestal::hookedWindow()) == inicial_.get())
      ModKestal::Unhook();
    impressao_.reset();
  }

  // Calls that need the panel make it when it is missing; the has, hide, clear, stop and close
  // calls check ctr_ and do nothing without one.
  Ctr& panel() override {
    if (!ctr_) ctr_ = std::make_unique<Ctr>(core_);
    return *ctr_;
  }
  bool hasPanel() const override { return ctr_ != nullptr; }
  void showPanelAtTop() override {
    Ctr& ctr = panel();
    // x is kept and y is set to −2 pixels.
    ctr.move(ctr.x(), -2);  // 30 twips above the top
    setStaysOnTop(&ctr, true);
    ctr.show();
  }
  void showPanelInFront() override {
    Ctr& ctr = panel();
    ctr.show();
    bringToFront(&ctr);
  }
  void hidePanel() override {
    if (ctr_) ctr_->hide();
  }
  bool panelVisible() const override { return ctr_ && ctr_->isVisible(); }
  QPoint activityPosition() const override {
    if (!ctr_) return QPoint(0, 0);
    return QPoint(ctr_->x(), ctr_->y() + ctr_->height());
  }
  void checkMarks() override { panel().Grava->setChecked(true); }
  bool marksChecked() const override { return ctr_ && ctr_->gravaMarcado(); }
  // Only the first games button is set here.
  void setGamesButton(const QString& arquivo, const QString& dica, bool visivel) override {
    QPushButton* botao = panel().CmdJogos[0];
    botao->setProperty("Tag", arquivo);
    botao->setToolTip(dica);
    botao->setVisible(visivel);
  }

  void showSecondRewardRow() override { panel().P_Rec2->show(); }
  void repaintSecondRewardRow() override { panel().P_Rec2->update(); }
  void toggleSecondRewardRow() override { panel().P_Rec2->setVisible(!panel().P_Rec2->isVisible()); }
  // Player 2 reads Rec2, and any other number reads Rec. A k outside the row, e.g. 5 for a
  // five-image row, gives null, which clearRewardImage ignores.
  QLabel* rewardImage(int jogador, int k) override {
    const QVector<QLabel*>& linha = jogador == 2 ? panel().Rec2 : panel().Rec;
    return k >= 0 && k < linha.size() ? linha[k] : nullptr;
  }
  void clearRewardImage(int jogador, int k) override {
    if (QLabel* imagem = rewardImage(jogador, k)) imagem->clear();
  }
  // Returns false without making a panel when none exists.
  bool clearRewardRow(int jogador) override {
    if (!ctr_) return false;
    for (QLabel* imagem : jogador == 2 ? ctr_->Rec2 : ctr_->Rec) imagem->clear();
    return true;
  }

  // jogador must be 1 or 2: index 0 holds null, and anything past 2 is outside Aluno.
  QString pupilName(int jogador) override { return panel().Aluno[jogador]->text(); }
  void setPupilName(int jogador, const QString& nome) override { panel().Aluno[jogador]->setText(nome); }
  // Shows only the chosen player's name box; any other number hides both.
  void showPlayer(int jogador) override {
    Ctr& ctr = panel();
    ctr.Aluno[1]->setVisible(jogador == 1);
    ctr.Aluno[2]->setVisible(jogador == 2);
  }

  void showMode(const QString& texto) override { panel().L_Modo->setText(texto); }
  // Signals are blocked, so the bar's handler (screenMayGo, Aplica_Modo) does not run for the
  // core's own placement.
  void placeModeBar(int maximo, int valor) override {
    QScrollBar* barra = panel().S_Modo;
    const QSignalBlocker semEvento(barra);
    barra->setMaximum(maximo);
    barra->setValue(valor);
  }
  int modeMinimum() override { return panel().S_Modo->minimum(); }
  int modeMaximum() override { return panel().S_Modo->maximum(); }
  void showSubModoControls(bool visiveis) override {
    Ctr& ctr = panel();
    if (visiveis) {
      ctr.S_SubModo->show();
      ctr.L_SubModo->show();
      ctr.L__Submodo->show();
    } else {
      ctr.L_SubModo->hide();
      ctr.L__Submodo->hide();
      ctr.S_SubModo->hide();
    }
  }
  void setSubModoMaximum(int maximo) override { panel().S_SubModo->setMaximum(maximo); }
  int subModoValue() override { return panel().S_SubModo->value(); }
  // Not blocked: the bar's change handler runs and may call Aplica_Modo with this value.
  void setSubModoValue(int valor) override { panel().S_SubModo->setValue(valor); }
  int subModoMaximum() override { return panel().S_SubModo->maximum(); }
  void showSubModo(int subModo) override { panel().L_SubModo->setText(QString::number(subModo)); }
  // The maximum never drops below the minimum; e.g. limite 0 with minimum 1 gives maximum 1. A
  // subModo below the minimum leaves the bar's value as it was, but the label still shows it.
  void limitSubModo(int limite, int subModo) override {
    QScrollBar* barra = panel().S_SubModo;
    const QSignalBlocker semEvento(barra);
    barra->setMaximum(std::max(limite, barra->minimum()));
    if (subModo >= barra->minimum()) barra->setValue(subModo);
    showSubModo(subModo);
  }
  // Only the sign of passo counts: it moves one step, through the bar's handler, and does nothing
  // at either end.
  void stepSubModo(int passo) override {
    QScrollBar* barra = panel().S_SubModo;
    if (passo > 0 && barra->value() < barra->maximum()) barra->setValue(barra->value() + 1);
    if (passo < 0 && barra->value() > barra->minimum()) barra->setValue(barra->value() - 1);
  }

  void startTimeLimit() override {
    Ctr& ctr = panel();
    ctr.tempo.reinicia();  // each lesson gets its whole time
    ctr.Tempo_Max->start();
    C_P_Bar& barra = timeBar();
    barra.mostra(1.0);
    setStaysOnTop(&barra, true);
    barra.show();
  }
  void stopTimeLimit() override {
    if (ctr_) ctr_->Tempo_Max->stop();
  }
  C_P_Bar& timeBar() override {
    if (!barra_) barra_ = std::make_unique<C_P_Bar>();
    return *barra_;
  }
  bool hasTimeBar() const override { return barra_ != nullptr; }
  void hideTimeBar() override {
    if (barra_) barra_->hide();
  }
  void openSerialPointer(int porta) override { panel().MSComm1->abre(porta); }
  void closeSerialPointer() override {
    if (ctr_) ctr_->MSComm1->fecha();
  }

  // The form calls pass straight through; chooserOf and authoringOf give null when the form lacks
  // that interface.
  bool loaded(FormaAtividade& forma) override { return forma.loaded(); }
  bool load(FormaAtividade& forma) override { return forma.Form_Load(); }
  void unload(FormaAtividade& forma) override { forma.Form_Unload(); }
  QPointer<QWidget> windowOf(FormaAtividade& forma) override { return &forma; }
  LessonChooser* chooserOf(FormaAtividade& forma) override { return dynamic_cast<LessonChooser*>(&forma); }
  AuthoringWork* authoringOf(FormaAtividade& forma) override { return dynamic_cast<AuthoringWork*>(&forma); }
  // Does nothing unless the loaded activity is a FormaAtividade.
  void rewardsCleared() override {
    if (auto* forma = qobject_cast<FormaAtividade*>(core_.coreState().Hwnd_Atividade.data()))
      forma->rewardsCleared();
  }
  QObject* activityObject() const override { return core_.coreState().Hwnd_Atividade.data(); }
  void bringActivityToFront() override { bringToFront(core_.coreState().Hwnd_Atividade); }
  void stayOnTop(QWidget* janela) override { setStaysOnTop(janela, true); }

  LessonPrint& lessonPrint() override {
    if (!impressao_) impressao_ = std::make_unique<LessonPrint>(core_);
    return *impressao_;
  }
  void Imprime_Atividade() override { lessonPrint().Imprime_Atividade(); }
  bool Captura_Tela() override { return lessonPrint().Captura_Tela(core_.coreState().Hwnd_Atividade); }
  // Qt stacks override cursors, so each true needs its own false to restore the cursor.
  void busyPointer(bool ocupado) override {
    if (ocupado)
      QApplication::setOverrideCursor(Qt::BusyCursor);
    else
      QApplication::restoreOverrideCursor();
  }
  void beep() override {
    if (const std::function<void()>& b = beeper())
      b();
    else
      QApplication::beep();
  }

 private:
  PlayerCore& core_;
  // The start-up window goes last, after the panel and the bar.
  std::unique_ptr<FInicial> inicial_;
  std::unique_ptr<C_P_Bar> barra_;
  std::unique_ptr<Ctr> ctr_;
  std::unique_ptr<LessonPrint> impressao_;
  std::unique_ptr<EndWithLastWindow> fim_;
};

}  // namespace

// std::exchange returns the previous beeper; passing that one back brings it back.
std::function<void()> setBeeper(std::function<void()> b) { return std::exchange(beeper(), std::move(b)); }

std::unique_ptr<PlayerWindows> createPlayerWindows(PlayerCore& nucleo) {
  return std::make_unique<FormsWindows>(nucleo);
}

}  // namespace tavelo::player
