#pragma once
// A picture button of the runner (Botao, Seq, FB): a picture stretched to the
// control that tells when it is clicked, right-clicked or passed over.
#include <QLabel>

namespace tavelo::siltra {

class ImagemBotao : public QLabel {
  Q_OBJECT
 public:
  explicit ImagemBotao(QWidget* parent = nullptr);

 signals:
  void clicado();
  void clicadoDireito();
  void ponteiroSobre();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  bool pressionado_ = false;
};

// The picture of a file (a suite path) at that size, stretched; null when the
// path is empty or the file cannot be read. Pictures are kept once read.
QPixmap figuraEsticada(const QString& arquivo, QSize tamanho);

}  // namespace tavelo::siltra
