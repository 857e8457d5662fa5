#pragma once
// Controls the block runner's windows share: the picture buttons of an array
// (clicked, pointer over them) and the hover tip (a frame holding a text box,
// rounded, sized to its text).
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QString>

class QTextEdit;

namespace tavelo::zududo {

// A picture button of a control array: shows its picture (or, with none, its
// caption) and reports clicks and the pointer over it with its index.
class BotaoImagem : public QLabel {
  Q_OBJECT
 public:
  BotaoImagem(int index, QWidget* parent);
  int index() const { return index_; }
  void setImagem(const QImage& imagem);
  QImage imagem() const { return imagem_; }
  // Shown when the button has no picture.
  void setLegenda(const QString& legenda);
  // The button's own tip text (the window's tip frame shows it).
  QString dica() const { return dica_; }
  void setDica(const QString& dica) { dica_ = dica; }

 signals:
  void clicado(int index);
  void ponteiro(int index);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int index_;
  QImage imagem_;
  QString legenda_;
  QString dica_;
};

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

}  // namespace tavelo::zududo
