#pragma once
// Controls the block runner's windows share besides the forms kit's picture
// buttons: the hover tip (a frame holding a text box, rounded, sized to its
// text by the runner's own rule).
#include <QFrame>
#include <QString>

class QTextEdit;

namespace tavelo::blocks {

// The hover tip: FrmTip holding TxtInf. Moving the pointer onto it hides it.
class QuadroDica : public QFrame {
  Q_OBJECT
 public:
  explicit QuadroDica(QWidget* parent, bool negrito);
  QTextEdit* TxtInf() const { return txt_; }
  QString texto() const;
  void setTexto(const QString& texto);
  // Sizes the frame to the text (dicas.h) and rounds its corners (raio in pixels).
  void ajusta(int extra, int raio);

 signals:
  void ponteiro();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QTextEdit* txt_;
  QString texto_;
};

// Gives a widget the shape of a rectangle with rounded corners (ArredondaForm).
void ArredondaForm(QWidget* janela, int raio);

}  // namespace tavelo::blocks
