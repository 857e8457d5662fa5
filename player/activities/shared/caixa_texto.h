#pragma once
// A text box of a form that reports each typed character (KeyPress) before the
// box takes it, a click on it, and its getting the focus.
#include <QLineEdit>

namespace tavelo::player {

class CaixaTexto : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

 signals:
  void KeyPress(QChar caractere);
  void GotFocus();
  void Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tavelo::player
