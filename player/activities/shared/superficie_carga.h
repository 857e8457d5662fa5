#pragma once
// The carrying surface of a form (the original's I_Base, Im): an image without
// a picture laid over the form's play area. Hidden at rest; while a piece is
// carried it is shown in front of every other control, so that the pointer's
// moves and the drop press reach it wherever the piece goes. Moves made while a
// button is still held on the control that was pressed to pick the piece up
// are reported by the surface too, in its own coordinates.
#include "player/activities/shared/imagem.h"

namespace tavelo::player {

class SuperficieCarga : public ImagemClicavel {
  Q_OBJECT
 public:
  explicit SuperficieCarga(QWidget* parent = nullptr);
  ~SuperficieCarga() override;

  // Shows the surface in front of every other control of its form.
  void comeca();
  // Hides it again.
  void termina();
  bool carregando() const { return isVisible(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool filtrando_ = false;
  QPoint ultimoRepasse_{-1, -1};
};

}  // namespace tavelo::player
