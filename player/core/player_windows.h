#pragma once
// What the player core asks of its windows: the start-up window that takes the
// hub's messages, the control panel with its reward rows, mode bars and pupils'
// names, the remaining-time bar, the print, and the activity forms it loads.
// The forms implement it (player/forms) and put their maker in place at the
// start; the core names no window and links no widgets.
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QObject;
class QWidget;

namespace tavelo::player {

class C_P_Bar;
class Ctr;
class FormaAtividade;
class AuthoringWork;
class LessonChooser;
class LessonPrint;
class PlayerCore;

class PlayerWindows {
 public:
  virtual ~PlayerWindows() = default;

  // ---- The start-up window ------------------------------------------------------
  // Hooks the start-up window to the transport with the core's dispatcher.
  virtual void hookStartWindow(std::function<bool(qint32, quint32, const QString&)> dispatcher) = 0;
  // Unhooks it: no hub message reaches the core after this.
  virtual void unhook() = 0;
  // Its caption changes so that no hub finds it as the player any more (a
  // hub starts a player of its own); it still takes what is sent to its
  // handle, such as the manager's answer to the author's save.
  virtual void hideFromHubs() = 0;
  virtual void hideStartWindow() = 0;
  virtual QWidget* startWindow() const = 0;
  virtual qint32 startWindowHandle() const = 0;
  // The hub ended the player: a print preview stays until it is closed, the
  // start-up window and the panel close, and the program ends as soon as none
  // of its windows is left open (now, or when the last one goes); agora (the
  // session ends): now, whatever is open.
  virtual void endPlayer(bool agora = false) = 0;
  // Before the activity forms go with the core: the start-up window stops taking
  // messages and the print goes.
  virtual void closing() = 0;

  // ---- The control panel ----------------------------------------------------------
  // The panel, made on first use and kept for the windows' lifetime.
  virtual Ctr& panel() = 0;
  virtual bool hasPanel() const = 0;
  // Shown at the top of the screen and kept in front (a lesson starts).
  virtual void showPanelAtTop() = 0;
  // Shown and brought in front (an activity is loaded).
  virtual void showPanelInFront() = 0;
  virtual void hidePanel() = 0;
  virtual bool panelVisible() const = 0;
  // The top-left corner below the panel (0, 0 without one).
  virtual QPoint activityPosition() const = 0;
  // The marks box: ticked (a marks file named); whether it is ticked (false without a panel).
  virtual void checkMarks() = 0;
  virtual bool marksChecked() const = 0;
  // The games button: its file, its tip, shown or hidden.
  virtual void setGamesButton(const QString& arquivo, const QString& dica, bool visivel) = 0;

  // Reward rows: the second one shown and repainted; image k (0 to 4) of a
  // player's row (null outside it); a row cleared (false without a panel).
  virtual void showSecondRewardRow() = 0;
  virtual void repaintSecondRewardRow() = 0;
  virtual void toggleSecondRewardRow() = 0;
  virtual QLabel* rewardImage(int jogador, int k) = 0;
  virtual void clearRewardImage(int jogador, int k) = 0;
  virtual bool clearRewardRow(int jogador) = 0;

  // Players: the name typed for a player (1 or 2); only the current player's box shows.
  virtual QString pupilName(int jogador) = 0;
  virtual void setPupilName(int jogador, const QString& nome) = 0;
  virtual void showPlayer(int jogador) = 0;

  // Modes: the label "index: mode-letters"; the mode bar's range and value
  // set without its change handler (the lesson start applies its mode itself).
  virtual void showMode(const QString& texto) = 0;
  virtual void placeModeBar(int maximo, int valor) = 0;
  virtual int modeMinimum() = 0;
  virtual int modeMaximum() = 0;
  // Sub-modes: the bar and its labels shown or hidden; the bar's maximum and
  // value (a new value applies the mode again); its label.
  virtual void showSubModoControls(bool visiveis) = 0;
  virtual void setSubModoMaximum(int maximo) = 0;
  virtual int subModoValue() = 0;
  virtual void setSubModoValue(int valor) = 0;
  virtual int subModoMaximum() = 0;
  virtual void showSubModo(int subModo) = 0;
  // Called from a form's start: the bar takes the limit without its change
  // event and never a value below its minimum; the label shows subModo.
  virtual void limitSubModo(int limite, int subModo) = 0;
  // One step up (passo > 0) or down (passo < 0) when the range allows.
  virtual void stepSubModo(int passo) = 0;

  // ---- Time limit and the serial pointer ----------------------------------------------
  // The players' time limit starts again with its bar full and in front.
  virtual void startTimeLimit() = 0;
  virtual void stopTimeLimit() = 0;
  virtual C_P_Bar& timeBar() = 0;
  virtual bool hasTimeBar() const = 0;
  virtual void hideTimeBar() = 0;
  virtual void openSerialPointer(int porta) = 0;
  virtual void closeSerialPointer() = 0;

  // ---- The activity forms -------------------------------------------------------------
  virtual bool loaded(FormaAtividade& forma) = 0;
  virtual bool load(FormaAtividade& forma) = 0;
  virtual void unload(FormaAtividade& forma) = 0;
  // The form as the loaded activity's window.
  virtual QPointer<QWidget> windowOf(FormaAtividade& forma) = 0;
  // The form's chooser role, if it has one.
  virtual LessonChooser* chooserOf(FormaAtividade& forma) = 0;
  // The form's authoring side, if it has one.
  virtual AuthoringWork* authoringOf(FormaAtividade& forma) = 0;
  // The loaded activity form hears that player 1's row was cleared.
  virtual void rewardsCleared() = 0;
  // The loaded activity's window (Hwnd_Atividade) as an object: its timers are children of it.
  virtual QObject* activityObject() const = 0;
  virtual void bringActivityToFront() = 0;
  virtual void stayOnTop(QWidget* janela) = 0;

  // ---- Print, pointer, sound ------------------------------------------------------------
  virtual LessonPrint& lessonPrint() = 0;
  virtual void Imprime_Atividade() = 0;
  // The screen capture of the loaded activity's window.
  virtual bool Captura_Tela() = 0;
  // The busy pointer on (an answer's feedback runs) or back off.
  virtual void busyPointer(bool ocupado) = 0;
  virtual void beep() = 0;
};

// The forms' maker of the windows, put in place before a core is made.
using PlayerWindowsFactory = std::unique_ptr<PlayerWindows> (*)(PlayerCore&);
void setPlayerWindowsFactory(PlayerWindowsFactory fabrica);
PlayerWindowsFactory playerWindowsFactory();

}  // namespace tavelo::player
