#pragma once
// The outline tool's window: the lesson's background picture, on which each
// left click adds a point of the outline. "Desfaz" (Backspace, or the right
// button) takes the last point back; a click on the first point closes the
// outline and answers; "Pronto" (Enter) answers the outline as it is (an open
// path); "Cancelar" (Esc, or closing the window) answers nothing.
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPointF>
#include <QPushButton>
#include <QWidget>

namespace tavelo::ravesk {

// The picture with the outline drawn over it; points are kept in the
// picture's own pixels and shown scaled to the widget.
class AreaContorno : public QWidget {
  Q_OBJECT
 public:
  explicit AreaContorno(const QImage& figura, QWidget* parent = nullptr);

  const QList<QPointF>& pontos() const { return pontos_; }
  QSize tamanhoFigura() const { return figura_.size(); }
  // Where a point of the picture is shown, and the reverse.
  QPointF naTela(const QPointF& pixel) const;
  QPointF naFigura(const QPointF& tela) const;

  void desfaz();

  // How near (screen pixels) a click must be to the first point to close the outline.
  static constexpr double kFechamento = 8.0;

 signals:
  void mudou();
  // A click on the first point of an outline of at least three points.
  void fechado();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  QSize sizeHint() const override;

 private:
  QRectF alvo() const;

  QImage figura_;
  QList<QPointF> pontos_;
};

class F_Ravesk : public QWidget {
  Q_OBJECT
 public:
  explicit F_Ravesk(const QImage& figura, QWidget* parent = nullptr);

  AreaContorno* Area;
  QLabel* LblPontos;
  QPushButton* CmdDesfaz;
  QPushButton* CmdPronto;
  QPushButton* CmdCancela;

  // The outline's answer as it stands (see common/util/picker_answer.h).
  QString resposta() const;

  void Pronto_Click();
  void Cancela_Click();
  // Takes answers again after one that could not be handed over; the points stay.
  void retoma();

 signals:
  void respondido(const QString& resposta);
  void cancelado();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void atualiza();
  bool terminado_ = false;
};

// The background picture of the path given (a native or a suite path), or a
// blank picture when there is none to read.
QImage figuraDeFundo(const QString& caminho);

}  // namespace tavelo::ravesk
