#pragma once
// An image of an activity form: shows a picture, stretched to its own size or
// taking the picture's size, and reports the mouse the way the forms judge it:
// press, move (with or without a button held) and release, each with the
// button, the shift keys and the position in twips from the image's top-left
// corner, and a click when a press and its release both fall on it.
#include <QLabel>

namespace tavelo::player {

// Mouse buttons and shift keys as the forms' handlers take them.
enum BotaoMouse : int { BotaoEsquerdo = 1, BotaoDireito = 2, BotaoMeio = 4 };
enum TeclaShift : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

class ImagemClicavel : public QLabel {
  Q_OBJECT
 public:
  explicit ImagemClicavel(QWidget* parent = nullptr);

  // The image's index in its control array (-1 for an image of its own).
  int Index = -1;

  // Stretched: the picture fills the image. Otherwise the image takes the
  // picture's size whenever fitToPicture() is called after a change.
  void setStretch(bool esticada) { setScaledContents(esticada); }
  bool stretch() const { return hasScaledContents(); }
  // A stretched picture keeping its proportions: as large as the image
  // allows, centred in it, so that a round figure stays round.
  void setKeepAspect(bool proporcional) {
    proporcional_ = proporcional;
    update();
  }
  bool keepAspect() const { return proporcional_; }
  void fitToPicture();
  // A disabled image keeps its picture's colours (a placed figure stays as it
  // was); with greying on it looks unavailable instead.
  void setGreyWhenDisabled(bool cinza) {
    cinzaDesabilitada_ = cinza;
    update();
  }

 signals:
  void clicked();
  void mouseDown(int botao, int shift, double x, double y);
  void mouseMove(int botao, int shift, double x, double y);
  void mouseUp(int botao, int shift, double x, double y);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  // Reports a move to this point unless the last move reported was there: a
  // press always comes after the move that brought the pointer to it.
  void reportMove(QMouseEvent* event);
  // The next move is reported wherever it is, also on the last point reported.
  void forgetLastMove() { ultimoMovimento_ = QPoint(-1, -1); }

 private:
  bool cinzaDesabilitada_ = false;
  bool proporcional_ = false;
  QPoint ultimoMovimento_{-1, -1};
  bool pressionada_ = false;
};

// The buttons held and the shift keys of a mouse event, as the handlers take them.
int mouseButtons(Qt::MouseButtons botoes);
int shiftState(Qt::KeyboardModifiers modificadores);

}  // namespace tavelo::player
