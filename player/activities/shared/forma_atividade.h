#pragma once
// The base of every activity form: loading and unloading by the core, the key
// preview and the hot keys. It lies beside the kinds' shared controls, below
// the kinds: a form reaches the core only through its ActivityContract
// (player/core/activity_contract.h), and nothing of the player's own windows
// (player/forms), which reach the loaded form through this base.
#include <QLabel>
#include <QPushButton>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "player/activities/shared/window_services.h"
#include "player/core/activity_contract.h"

namespace tavelo::player {

// ---- The base of every activity form ----------------------------------------
class FormaAtividade : public QWidget {
  Q_OBJECT
 public:
  explicit FormaAtividade(ActivityContract& core, QWidget* parent = nullptr);

  // The kind string the form stores in Atividade_Carregada ("ATENÇÃO" ...).
  virtual QString kind() const = 0;
  // False for a form that must not stay on top.
  virtual bool staysOnTop() const { return true; }

  // Loads the form: kind stored, topmost, start routine. Returns its result.
  bool Form_Load();
  // Unloads: hides the form and resets its controls; members stay.
  void Form_Unload();
  bool loaded() const { return carregado_; }

  // The form's key handling: Teclas_Globais first (unless takesGlobalKeys()
  // says no), then the form's own keys while not Ocupado (a form that
  // swallows keys while busy sets them to 0).
  void Form_KeyDown(int& codigo);

  // Called when player 1's reward row is cleared while this form is loaded.
  virtual void rewardsCleared() {}
  // The form's own print (the grid form's); the panel's print button calls it
  // for the kind "CRUZADA".
  virtual void CR_Imprime() {}

  // Controls every activity form has: the button strip and the moving image.
  QWidget* Fr_Ctr = nullptr;
  QLabel* Anim = nullptr;
  // The strip's buttons; a form whose strip has fewer leaves the others null.
  QPushButton* Limpa = nullptr;
  QPushButton* Memoria = nullptr;
  QPushButton* Help = nullptr;
  QPushButton* Ok = nullptr;

 protected:
  // What one form's strip of buttons has of its own: its place in twips and,
  // where the form differs, the memory button's name and two captions.
  struct Faixa {
    QRectF lugar{};
    QString nomeMemoria = QStringLiteral("Memória");
    QString textoLimpa = QStringLiteral("ESC: Limpa");
    QString textoMemoria = QStringLiteral("[ ]: Memória");
  };
  // Fr_Ctr at its place with Limpa, Memoria, Help and Ok at left 240, 3840,
  // 7440 and 10440, each 1215 wide and as high as the strip, all hidden and
  // taking no focus: the form shows the ones it uses.
  void criaFaixa(const Faixa& faixa);
  // Fr_Ctr alone, for a form that puts its own buttons on it.
  void criaFaixaSemBotoes(const QRectF& lugar);

  ActivityContract& core() const { return core_; }
  const ActivityState& state() const { return core_.state(); }
  PlayerServices& services() const { return core_.services(); }

  // Preparation before the start routine (the form's own Form_Load steps).
  virtual void prepareLoad() {}
  // The start routine: lays out and shows the form; false refuses the lesson.
  virtual bool Inicia_Atividade() = 0;
  // Puts the controls back as designed (timers off, pictures cleared).
  virtual void resetControls() {}
  // The form's own keys, called while not Ocupado with a key Teclas_Globais left.
  virtual void ownKey(int& codigo) { Q_UNUSED(codigo); }
  // True for a form whose every key is swallowed (set to 0) while Ocupado.
  virtual bool swallowsKeysWhileBusy() const { return false; }
  // False while the form's keys must not reach the player's hot keys (an
  // editor screen that takes every key for itself).
  virtual bool takesGlobalKeys() const { return true; }

  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The key preview: a key for one of the form's controls passes Form_KeyDown first.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Watches the keys of every control the form holds now.
  void previewChildKeys();

  ActivityContract& core_;
  bool carregado_ = false;
  // The copy of a key the preview hands on to its control, while it is on its
  // way: what the control leaves goes up to the form, which must not take it
  // twice. Other keys (a wait inside the control's handler lets them run) are
  // previewed as usual.
  const QEvent* repassado_ = nullptr;
};

}  // namespace tavelo::player
