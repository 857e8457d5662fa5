#pragma once
// The suite's picture button: a picture on the control that tells when it is
// clicked, right-clicked or passed over, with its index when it belongs to a
// control array. Forms differ in when a click counts (on press or on release)
// and in what a button without a picture shows; the options say which.
#include <QImage>
#include <QLabel>
#include <QString>

namespace tavelo {

struct OpcoesImagemBotao {
  // The button's index in its control array (-1 for a button of its own).
  int indice = -1;
  // A click counts on the left press; otherwise on the release of a left
  // press over the button.
  bool cliqueAoPressionar = false;
  // With no picture the button draws its caption in a rounded frame, so that
  // it stays a button the pupil can see.
  bool legendaSemFigura = false;
  // Entering the button reports the pointer too, not only moving over it.
  bool ponteiroAoEntrar = false;
};

class ImagemBotao : public QLabel {
  Q_OBJECT
 public:
  explicit ImagemBotao(QWidget* parent = nullptr, const OpcoesImagemBotao& opcoes = {});

  int index() const { return opcoes_.indice; }
  const OpcoesImagemBotao& opcoes() const { return opcoes_; }

  // A picture drawn keeping its proportions, centred. A pixmap set with
  // setPixmap() is stretched to the control instead.
  void setImagem(const QImage& imagem);
  QImage imagem() const { return imagem_; }
  // Shown when the button has no picture and the caption fallback is on.
  void setLegenda(const QString& legenda);
  QString legenda() const { return legenda_; }
  // The button's own tip text (the window's tip frame shows it).
  QString dica() const { return dica_; }
  void setDica(const QString& dica) { dica_ = dica; }

 signals:
  void clicado(int indice);
  void clicadoDireito(int indice);
  void ponteiro(int indice);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  OpcoesImagemBotao opcoes_;
  bool pressionado_ = false;
  QImage imagem_;
  QString legenda_;
  QString dica_;
};

// The picture of a file (a suite path) at that size, stretched; null when the
// path is empty or the file cannot be read. Pictures are kept once read.
QPixmap figuraEsticada(const QString& arquivo, QSize tamanho);

}  // namespace tavelo
