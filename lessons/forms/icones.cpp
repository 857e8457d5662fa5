/*
 * Draws each of the runner's icons by code into a square transparent pixmap of the size asked for.
 * Every picture is laid out on a 100 by 100 grid that the painter scales to that size, with one
 * shared dark outline pen unless a case sets its own. Stars come from a helper that builds a
 * ten-point polygon around a centre.
 */
#include "lessons/forms/icones.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace tavelo::lessons {
namespace {

// Builds a five-pointed star as ten points, alternating the outer radius r and an inner radius of
// 0.45 r.
QPolygonF estrela(QPointF c, double r) {
  QPolygonF p;
  for (int i = 0; i < 10; ++i) {
    // Starts at -π/2, straight up because y grows downward, and steps 36°. For the centre (50,52)
    // with r 42, the first point is (50,10) and the second, at -54° and radius 18.9, is about
    // (61.1,36.7).
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double raio = i % 2 ? r * 0.45 : r;
    p << QPointF(c.x() + raio * std::cos(a), c.y() + raio * std::sin(a));
  }
  return p;
}

}  // namespace

QPixmap icone(Icone qual, int lado) {
  QPixmap pm(lado, lado);
  // Transparent fill, so only the drawn shapes cover whatever the button lies on.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Maps the 100-unit grid onto the pixmap: at 600 pixels the factor is 6, so the circle at
  // (10,10,80,80) spans pixels 60 to 540 and the 6-wide pen becomes 36 pixels.
  p.scale(lado / 100.0, lado / 100.0);
  const QPen traco(QColor(40, 40, 90), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(traco);
  // Every value of Icone has its case; each picture gets a new painter, so a pen a case sets lasts
  // only for that picture.
  switch (qual) {
    case Icone::Inicio: {
      p.setBrush(QColor(250, 200, 80));
      p.drawPolygon(QPolygonF({{15, 50}, {50, 15}, {85, 50}}));
      p.setBrush(QColor(240, 240, 220));
      p.drawRect(QRectF(25, 50, 50, 38));
      p.setBrush(QColor(150, 90, 50));
      p.drawRect(QRectF(43, 62, 14, 26));
      break;
    }
    case Icone::Volta: {
      p.setBrush(QColor(90, 170, 240));
      p.drawPolygon(QPolygonF({{12, 50}, {48, 18}, {48, 36}, {88, 36}, {88, 64}, {48, 64}, {48, 82}}));
      break;
    }
    case Icone::Historico: {
      p.setBrush(QColor(200, 80, 80));
      p.drawRoundedRect(QRectF(20, 12, 60, 76), 6, 6);
      p.setPen(QPen(Qt::white, 5));
      for (int y : {32, 46, 60}) p.drawLine(32, y, 68, y);
      break;
    }
    case Icone::Desempenho: {
      p.setBrush(QColor(60, 160, 90));
      p.drawRect(QRectF(18, 50, 16, 36));
      p.setBrush(QColor(230, 80, 70));
      p.drawRect(QRectF(42, 30, 16, 56));
      p.setBrush(QColor(70, 110, 220));
      p.drawRect(QRectF(66, 16, 16, 70));
      break;
    }
    case Icone::Ajuda: {
      p.setBrush(QColor(250, 220, 90));
      p.drawEllipse(QRectF(10, 10, 80, 80));
      QFont f = p.font();
      // Sixty grid units tall, scaled like every other coordinate, so the question mark grows with
      // the icon.
      f.setPixelSize(60);
      f.setBold(true);
      p.setFont(f);
      p.drawText(QRectF(10, 10, 80, 80), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case Icone::Internet: {
      p.setBrush(QColor(120, 190, 240));
      p.drawEllipse(QRectF(12, 12, 76, 76));
      // Without a brush, the inner ellipse is an outline only and leaves the globe's colour
      // showing through.
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(32, 12, 36, 76));
      p.drawLine(12, 50, 88, 50);
      break;
    }
    case Icone::Visualiza: {
      p.setBrush(Qt::white);
      p.drawRect(QRectF(14, 10, 52, 70));
      p.setBrush(QColor(200, 230, 250));
      p.drawEllipse(QRectF(42, 44, 36, 36));
      p.drawLine(72, 74, 90, 92);
      break;
    }
    case Icone::Imprime: {
      p.setBrush(Qt::white);
      p.drawRect(QRectF(28, 10, 44, 30));
      p.setBrush(QColor(150, 150, 160));
      p.drawRoundedRect(QRectF(10, 38, 80, 34), 6, 6);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(28, 60, 44, 30));
      break;
    }
    case Icone::Fecha: {
      p.setBrush(QColor(230, 80, 70));
      p.drawEllipse(QRectF(10, 10, 80, 80));
      p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(33, 33, 67, 67);
      p.drawLine(67, 33, 33, 67);
      break;
    }
    case Icone::Estrela: {
      p.setBrush(QColor(250, 210, 60));
      p.drawPolygon(estrela({50, 52}, 42));
      break;
    }
    case Icone::Historias: {
      p.setBrush(QColor(250, 245, 225));
      QPainterPath livro;
      livro.moveTo(50, 28);
      livro.cubicTo(35, 18, 18, 20, 8, 26);
      livro.lineTo(8, 84);
      livro.cubicTo(18, 78, 35, 76, 50, 86);
      livro.cubicTo(65, 76, 82, 78, 92, 84);
      livro.lineTo(92, 26);
      livro.cubicTo(82, 20, 65, 18, 50, 28);
      p.drawPath(livro);
      // The spine is drawn after the path so that it sits on top of the two filled pages.
      p.drawLine(50, 28, 50, 86);
      p.setBrush(QColor(250, 210, 60));
      // A thinner pen for the two small stars; the shared 6-wide pen would swamp a radius of 12.
      p.setPen(QPen(QColor(40, 40, 90), 3));
      p.drawPolygon(estrela({29, 50}, 12));
      p.drawPolygon(estrela({71, 50}, 12));
      break;
    }
  }
  return pm;
}

}  // namespace tavelo::lessons
