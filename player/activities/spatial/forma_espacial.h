#pragma once
// The base of the path's and the steering game's forms: one window size, a
// moving figure C(0) chosen from a row of pieces C(1) to C(6) and steered by
// the keys and a stick, and in authoring mode the same screen as the lesson's
// editor with its authoring frame.
#include <QSizeF>
#include <QString>
#include <QVector>

#include <optional>

#include "common/util/joystick.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/imagem.h"
#include "player/activities/spatial/authoring/quadro_montagem.h"
#include "player/activities/spatial/conducao.h"
#include "player/core/authoring_contract.h"

namespace tavelo::player {

class FormaEspacial : public FormaAtividade, public AuthoringWork {
  Q_OBJECT
 public:
  QString kind() const override { return tipo_; }
  // The editor's work: its frame tells what the author changed and stores it.
  bool holdsAuthorsWork() const override { return loaded() && state().Em_Montagem && quadro->alterada(); }
  bool saveEdits() override { return quadro->grava(); }
  void giveUpEdits() override { quadro->abandona(); }

  // A click on piece k, or its digit key: in play the piece becomes the
  // moving figure; in authoring its frame shows or hides.
  virtual void C_Click(int k) = 0;

  QVector<ImagemClicavel*> C;  // C(0) the moving figure, C(1) to C(6) the pieces
  JoyStick* JoyStick1 = nullptr;
  QuadroMontagem* quadro = nullptr;  // the editor's frame (authoring mode)
  spatial::Conducao conducao;        // the pending step of the keys and the stick

 protected:
  // tipo: the kind the form plays; nome and titulo: its object name and caption.
  FormaEspacial(ActivityContract& contrato, AuthoringContract& autoria, const QString& tipo,
                const QString& nome, const QString& titulo);

  // The pieces in their row under the play area, hidden, and the stick, off
  // until the form switches it on. C(0) is the form's own.
  void criaPecasEJoystick();
  // Shows the pieces whose items (2 to 7) have a figure, as many as the lesson has.
  void mostraPecas();
  // Back to rest: every figure cleared and hidden, the pieces unframed and enabled.
  void limpaFiguras();
  // C(0) takes piece k's picture and starts at rest (no pending step): the
  // picture's size in twips, none without one.
  std::optional<QSizeF> tomaFiguraDaPeca(int k);
  // Piece k's sound when the sound is on, looped when the lesson says so.
  void tocaSomDaPeca(int k);

  // What the editor reaches of the core beside the play contract.
  AuthoringContract& autoria_;

 private:
  const QString tipo_;
};

}  // namespace tavelo::player
