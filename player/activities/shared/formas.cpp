/*
 * Paints a form's lines and shapes as widgets that let mouse events pass through to whatever lies
 * under them. Linha keeps its two ends in twips, sizes itself to the line's pixel box plus a pen
 * margin and draws relative to its own position. Forma draws one of six shapes, chosen by Shape,
 * inside its whole rectangle, inset by half the pen width.
 */
#include "player/activities/shared/formas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "common/util/twips.h"

namespace tavelo::player {

Linha::Linha(QWidget* parent) : QWidget(parent) {
  // Clicks fall through to the control underneath, and no background is painted, so the parent
  // shows around the stroke.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void Linha::setPontos(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  // The widget covers the line's box with room for the pen on every side.
  const int folga = std::max(1, BorderWidth);
  const QPoint a = twipsPoint(x1, y1);
  const QPoint b = twipsPoint(x2, y2);
  setGeometry(QRect(QPoint(std::min(a.x(), b.x()) - folga, std::min(a.y(), b.y()) - folga),
                    QPoint(std::max(a.x(), b.x()) + folga, std::max(a.y(), b.y()) + folga)));
  update();
}

void Linha::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(BorderColor, BorderWidth));
  // The ends are in the parent's pixels, so the widget's own position is subtracted to draw them
  // in its local coordinates.
  const QPoint origem = pos();
  p.drawLine(twipsPoint(x1_, y1_) - origem, twipsPoint(x2_, y2_) - origem);
}

Forma::Forma(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void Forma::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(BorderWidth > 0 ? QPen(BorderColor, BorderWidth) : QPen(Qt::NoPen));
  p.setBrush(Preenchida ? QBrush(FillColor) : QBrush(Qt::NoBrush));
  // The inset keeps a stroke centred on the path inside the widget: width 4 on a 100x60 control
  // draws on a 96x56 rectangle.
  const double meia = BorderWidth / 2.0;
  QRectF r = QRectF(rect()).adjusted(meia, meia, -meia, -meia);
  // Squares and circles keep equal sides, centred in the control.
  if (Shape == Quadrado || Shape == Circulo || Shape == QuadradoArredondado) {
    const double lado = std::min(r.width(), r.height());
    r = QRectF(r.center().x() - lado / 2, r.center().y() - lado / 2, lado, lado);
  }
  switch (Shape) {
    case Oval:
    case Circulo: p.drawEllipse(r); break;
    case RetanguloArredondado:
    case QuadradoArredondado: {
      // The corner radius is a sixth of the shorter side: 96x56 gives about 9.3 pixels.
      const double raio = std::min(r.width(), r.height()) / 6;
      p.drawRoundedRect(r, raio, raio);
      break;
    }
    // Retangulo, and any Shape value outside the enum, draws a plain rectangle.
    default: p.drawRect(r); break;
  }
}

}  // namespace tavelo::player
