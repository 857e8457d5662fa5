#pragma once
// What an authoring screen (the grid's panel, the path's and the steering
// game's editors) reaches of the core beside the play contract
// (activity_contract.h): the lesson it edits, the activity and mode it sets,
// the second reward row, and the edited lesson sent to the hub. Only the kinds
// that have such a screen are given it; a play form never is.
#include <QString>

#include "common/lesson/estr_peca.h"

namespace tavelo::player {

class AuthoringContract {
 public:
  virtual ~AuthoringContract() = default;

  // The lesson as the play contract shows it, writable: the screen edits it
  // before sending it.
  virtual lesson::Aula& authoringLesson() = 0;
  virtual void setAtividade(qint16 atividade) = 0;
  virtual void setModo(qint16 modo) = 0;
  // Shows the second reward row, as the panel does in authoring.
  virtual void showSecondRewardRow() = 0;
  // What became of an edited lesson sent to be stored.
  enum class Saved {
    Stored,      // the hub stored it
    NotStored,   // no hub took it (its message shown): the screen keeps every edit
    KeptStored,  // the author kept what another save stored: the core's lesson is
                 // that one now and takes the screen's place; the edits are given up
  };
  // Sends an edited lesson (a lesson text, see Aula::Monta_TextoAula) to the
  // script manager to be stored (2119).
  virtual Saved sendEditedLesson(const QString& textoAula) = 0;
};

// An authoring screen holds the author's work until a hub has stored it: the
// core asks the loaded form through this before anything takes its place.
// Every road that leaves or starts again an edited screen (the hub's next
// lesson, next, previous, the end, a restart or a mode change, from a key or
// the panel) asks the author first, as the screen's own end button does:
// "Sim" stores the work (saveEdits), "Não" gives it up, "Cancelar" keeps the
// screen. When the hub goes while such a screen is loaded, the player does
// not end: the screen stays with every edit, the player says that the hub is
// gone, and the author's save goes to the next hub that appears.
class AuthoringWork {
 public:
  virtual ~AuthoringWork() = default;
  // The screen holds edits that no hub has stored yet (and that the author
  // has not given up): what a save would send differs from what the screen
  // showed when it opened or was last stored.
  virtual bool holdsAuthorsWork() const = 0;
  // What the screen's "Sim" does before the lesson ends: the lesson built from
  // the screen is sent to the hub (2119); true once a hub stored it, after
  // which the lesson in the player is the one stored. False when it was not:
  // no hub took it (its message shown) and the screen stays with every edit,
  // or its author kept what another save stored, which the core then shows
  // in the screen's place (a lesson of the hub's that waited for the save
  // goes on instead).
  virtual bool saveEdits() = 0;
  // The author answered "Não": the edits go with the screen.
  virtual void giveUpEdits() = 0;
};

}  // namespace tavelo::player
