#pragma once
// The contract between the player core and its activity forms: the one header
// of the core that a form includes. A form gets the core as a
// ActivityContract: the lesson and the state it may read, the few fields it
// may set, the answer routines, the frame, mode and hub routines, and the
// services (PlayerServices). Nothing else of the core is reachable from a form.
// What only an authoring screen may do (edit the lesson, set its activity and
// mode, send it to the hub) is in player/core/authoring_contract.h, given to
// the kinds that have such a screen. The forms' base, FormaAtividade, is in
// player/activities/shared/forma_atividade.h.
//
// What a form may rely on:
// - The core creates each form once, by kind, and keeps it: unloading hides the
//   form and resets its controls (descarrega), never deletes it, so the form's
//   own members keep their values into the next load. A form never unloads
//   itself.
// - Form_Load stores the form's kind in Atividade_Carregada, makes it topmost
//   (unless staysOnTop() is false) and runs Inicia_Atividade, which lays out and shows
//   the form and returns false when the lesson does not suit it. The core then
//   reports the refusal and goes on with the hub's next lesson.
// - Acerto, Proximo_Passo, Tarefa_Cumprida and Teclas_Globais may unload the
//   form (and load it again) before they return: code after them touches only
//   the form's own members, and checks loaded() before touching its controls or timers. The
//   next lesson never starts inside them: the hub's lesson that answers the
//   player's next-lesson request waits until the handler that asked has
//   returned, so loaded() after them speaks of the lesson they started in.
// - The waits inside Acerto and Erro (a flight, a frame animation, a sound)
//   and the services' waits let through the pupil's clicks and keys (refused
//   while Ocupado), the form's own timers and the panel's; never a message of
//   the hub. The time limit may end the lesson meanwhile: the form checks
//   loaded() after every wait before touching its controls.
// - Every key reaches Teclas_Globais first; a key it used comes back as 0.
//   Keys travel as the suite's key codes (keyCode, panel/teclas.h).
// - Keys typed into a control of the form (a list, a text box) pass
//   Form_KeyDown first and reach the control only when left non-zero.
// - Ocupado: while it is set, the hot keys (but F12) and the panel ignore input;
//   the forms test it first in every handler.
#include <QPoint>
#include <QString>

#include "common/lesson/estr_peca.h"
#include "common/util/text_routines.h"
#include "common/util/twips.h"
#include "player/core/panel/teclas.h"
#include "player/core/services/coordinates.h"
#include "player/core/services/documents.h"
#include "player/core/services/media_lookup.h"
#include "player/core/services/pieces.h"
#include "player/core/services/player_services.h"
#include "player/core/services/presentation.h"
#include "player/core/services/video.h"
#include "player/core/state.h"

class QWidget;

namespace tavelo::player {

class ActivityContract {
 public:
  virtual ~ActivityContract() = default;

  // ---- Lesson data and state ------------------------------------------------
  // The state a form reads: modes, environment, players, flags, settings.
  virtual const ActivityState& state() const = 0;
  // The lesson as played: Pecas, Pecas_Iniciais, Modos, Opcoes, CodAula. A
  // form in play changes its pieces only through the services' shuffles and
  // table operations.
  virtual const lesson::Aula& Aula() const = 0;
  // Pieces, media, sound, presentation, videos, rewards, waits and random
  // numbers. What the services need of the core stays out of reach: a form
  // sees it through ServiceHostView, which sets nothing.
  virtual PlayerServices& services() = 0;

  // ---- What a form may set ----------------------------------------------------
  virtual void setOcupado(bool ocupado) = 0;
  virtual void setResultado_Extra(const QString& texto) = 0;
  virtual void setN_Pecas(qint16 n) = 0;
  virtual void setSubModo(qint16 subModo) = 0;
  virtual void setMax_Reco(qint16 maximo) = 0;
  virtual void setRecompensas1(qint16 conta) = 0;
  virtual void setTem_Video(bool temVideo) = 0;
  virtual void setProxima_Pedida(bool pedida) = 0;
  // The applied mode's presentation letters, for a presentation that needs its
  // own ("SFT": sound, figure and text whatever the mode shows).
  virtual void setOpcoes_Modo(const QString& letras) = 0;
  // The grid's clock marker keeps its time here for the tense markers.
  virtual void setHora_Marcada(const QDateTime& hora) = 0;
  // Why the start routine refuses the lesson, in the words its editor's save
  // says too (the piece or the text at fault): set before Inicia_Atividade
  // returns false, said under the core's refusal. Each load starts without one.
  virtual void setMotivo_Recusa(const QString& motivo) = 0;

  // ---- Answers ----------------------------------------------------------------
  virtual void Acerto(bool com_som = true) = 0;
  virtual void Erro() = 0;
  virtual void Proximo_Passo() = 0;
  // Nothing is left for the pupil to do (every item answered, the one task
  // done): the lesson ends as a won lesson ends, whatever the reward row
  // shows: its answers go to the hub and the next lesson is asked for. A form
  // calls it after the answer that finished the task, and only then; nothing
  // happens when that answer has moved the lesson on already. The form is
  // unloaded when it returns.
  virtual void Tarefa_Cumprida() = 0;
  virtual void Registra_Acerto() = 0;
  virtual void Registra_Erro() = 0;
  virtual void Marca_Tempo() = 0;
  virtual void Grava_Marca(int codigo, const QString& texto = QString()) = 0;
  // A random whole number from 1 to n (1 for n below 1).
  virtual int Sorteia(int n) = 0;

  // ---- Frame, modes, hot keys, hub --------------------------------------------
  virtual void Sempre_Visivel(QWidget* form) = 0;
  virtual void Teclas_Globais(int& codigo) = 0;
  virtual void Limita_SubModo(int n) = 0;
  virtual bool Opcao_Som() const = 0;
  virtual bool Opcao_Texto() const = 0;
  virtual void Ajuda() = 0;
  virtual void Pede_Aula(double codigo) = 0;
  // Stops the lesson and asks the hub for the next one (2069 with the answers).
  virtual void Proxima_Aula() = 0;
  virtual void Encerra_Sessao() = 0;
  virtual void Limpa_Recompensas() = 0;

  // ---- Control panel members the forms touch ----------------------------------
  // Where an activity form is placed: the top-left corner below the panel.
  virtual QPoint activityPosition() const = 0;
  // Whether the control panel is shown (the lesson still runs).
  virtual bool panelVisible() const = 0;
  // The start-up window's handle: the sender of the player's reports to the hub.
  virtual qint32 startWindowHandle() const = 0;
  // The sub-mode bar's maximum (the limit Limita_SubModo set).
  virtual int subModoMaximum() = 0;
  // Shows a sub-mode on the panel's label; the bar does not move.
  virtual void showSubModo(int subModo) = 0;
  // Moves the sub-mode bar one step up (passo > 0) or down (passo < 0) when
  // its range allows: the panel then applies the mode and restarts the
  // activity, which unloads the calling form before this returns.
  virtual void stepSubModo(int passo) = 0;

  // ---- For the form frame (FormaAtividade::Form_Load) --------------------------
  virtual void setLoadedKind(const QString& tipo) = 0;
};

// Sets Ocupado for its lifetime and puts back the value it found, however the
// scope is left.
class BusyScope {
 public:
  explicit BusyScope(ActivityContract& core) : core_(core), antes_(core.state().Ocupado) {
    core_.setOcupado(true);
  }
  ~BusyScope() { core_.setOcupado(antes_); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  ActivityContract& core_;
  bool antes_;
};

// Gives the mode's presentation letters other values for its lifetime and puts
// back the ones it found.
class ModeLettersScope {
 public:
  ModeLettersScope(ActivityContract& core, const QString& letras)
      : core_(core), antes_(core.state().Opcoes_Modo) {
    core_.setOpcoes_Modo(letras);
  }
  ~ModeLettersScope() { core_.setOpcoes_Modo(antes_); }
  ModeLettersScope(const ModeLettersScope&) = delete;
  ModeLettersScope& operator=(const ModeLettersScope&) = delete;

 private:
  ActivityContract& core_;
  QString antes_;
};

// The lesson chooser's side of message 2121, served by the form of the kind
// "ESCOLHA" (its chooser role). The core hands it every 2121 text, creating the
// form on first use; a chooser that no lesson loaded shows itself to take the
// lists. When the player ends the core closes it.
class LessonChooser {
 public:
  virtual ~LessonChooser() = default;
  // The text of a 2121; it is left holding the rows after the tag.
  virtual void TrataWM_ESCOLHA(QString& texto) = 0;
  virtual void closeChooser() = 0;
};

}  // namespace tavelo::player
