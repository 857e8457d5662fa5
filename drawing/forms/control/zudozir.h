#pragma once
// Zudozir: the drawing control. It paints an ObjetosDesenho on a 4:3 area
// whose coordinates run 0..999 across and down, lays the text-entry box over
// it, and turns pointer and key input into its events, in drawing units.
//
// The widget takes every press itself (nothing painted on it can catch one):
// a press on a selection handle raises ClickSelecao, any other press MouseDown.
#include <QHash>
#include <QImage>
#include <QWidget>

#include "drawing/core/model/objetos.h"

class QLineEdit;

namespace tavelo::drawing {

class Zudozir : public QWidget {
  Q_OBJECT
 public:
  explicit Zudozir(ObjetosDesenho& modelo, QWidget* parent = nullptr);

  ObjetosDesenho& modelo() { return m_; }

  // The drawing as shown, without the text-entry box.
  QImage imagem();

  // The font every text is shown in.
  static QFont fonteTexto(double pontos);
  // Pointer conversion: a widget position in drawing units.
  QPointF paraDesenho(const QPointF& p) const;
  QPointF paraTela(double x, double y) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override { return w * 3 / 4; }
  QSize sizeHint() const override { return {480, 360}; }

 signals:
  // Buttons as 1 left, 2 right, 4 middle; shift as 1 Shift, 2 Ctrl, 4 Alt.
  void MouseDown(int button, int shift, double x, double y);
  void MouseMove(int button, int shift, double x, double y);
  void ClickSelecao(int pontoClicado);
  // Key codes of the suite: 46 Delete, 112..123 F1..F12, letters and digits as their capitals.
  void KeyDown(int keyCode, int shift);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void sincroniza();
  void pinta(QPainter& p, bool comAlcas);
  // A picture file as an image; a shape's picture (triangle, parallelogram) without its white background.
  const QImage& figura(const QString& arquivo, bool forma = false);
  QRectF retangulo(const ObjetoDesenho& o) const;
  int alcaEm(const QPointF& p) const;

  ObjetosDesenho& m_;
  QLineEdit* caixa_;
  QHash<QString, QImage> figuras_;
  bool sincronizando_ = false;
};

// Key code of the suite for a Qt key; 0 for keys it does not name.
int codigoTecla(int qtKey);

}  // namespace tavelo::drawing
