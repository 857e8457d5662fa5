/*
 * Draws the editor's button pictures with QPainter onto transparent square pixmaps. Each public
 * function makes a fresh canvas with tela, turns on antialiasing, sets a black pen 1.5 wide and a
 * default fill, then picks shapes by a tool number or a name. A number or name that matches no
 * case still returns a picture, left blank. The triangle arrows are shared through seta by the
 * "seta_" buttons and by "anterior" and "proxima". figuraTavelo draws four coloured discs in a two
 * by two grid.
 */
#include "drawing/forms/icones.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace tavelo::drawing {

namespace {

// The fill is needed because a new QPixmap holds uninitialised pixels: without it the corners no
// shape covers would show stray colours instead of letting the button show through.
QPixmap tela(int lado) {
  QPixmap p(lado, lado);
  p.fill(Qt::transparent);
  return p;
}

// The coordinates assume the 24 by 24 canvas of iconeBotao. Any direction other than 1, 2 or 3,
// including 0, falls to the down arrow.
void seta(QPainter& p, int direcao) {
  // 1 up, 2 left, 3 right, 4 down, in a 24 by 24 picture.
  QPolygonF t;
  switch (direcao) {
    case 1: t << QPointF(12, 3) << QPointF(21, 18) << QPointF(3, 18); break;
    case 2: t << QPointF(3, 12) << QPointF(18, 3) << QPointF(18, 21); break;
    case 3: t << QPointF(21, 12) << QPointF(6, 3) << QPointF(6, 21); break;
    default: t << QPointF(12, 21) << QPointF(3, 6) << QPointF(21, 6); break;
  }
  // Only the brush is set here: the outline keeps the pen the caller chose.
  p.setBrush(QColor(40, 90, 170));
  p.drawPolygon(t);
}

}  // namespace

// Every shape is filled with the yellow brush set below unless its case sets another; tool 10, and
// any number not listed, gives a blank icon.
QIcon iconeFerramenta(int f) {
  QPixmap px = tela(24);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(QColor(250, 220, 120));
  switch (f) {
    case 1: p.drawRect(3, 6, 18, 12); break;
    case 2: p.drawRect(5, 5, 14, 14); break;
    case 3: p.drawEllipse(2, 6, 20, 12); break;
    case 4: p.drawEllipse(4, 4, 16, 16); break;
    case 5: p.drawRoundedRect(3, 6, 18, 12, 4, 4); break;
    case 6: p.drawLine(3, 20, 21, 4); break;
    case 7: p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(21, 20), QPointF(3, 20)})); break;
    case 8: p.drawPolygon(QPolygonF({QPointF(8, 5), QPointF(22, 5), QPointF(16, 19), QPointF(2, 19)})); break;
    case 9: {
      QFont fonte(QStringLiteral("Times New Roman"));
      // Twenty pixels leaves a small margin around the letter inside the 24 pixel box it is
      // centred in.
      fonte.setPixelSize(20);
      fonte.setBold(true);
      p.setFont(fonte);
      p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
      break;
    }
    case 11:
      p.setBrush(Qt::white);
      p.drawPolygon(QPolygonF({QPointF(5, 2), QPointF(5, 20), QPointF(10, 15), QPointF(14, 22),
                               QPointF(17, 20), QPointF(13, 13), QPointF(19, 13)}));
      break;
    case 12:
      p.drawLine(12, 2, 12, 22);
      p.drawLine(2, 12, 22, 12);
      p.setBrush(Qt::black);
      // Four dots of radius 2, one at each end of the two crossing lines.
      for (const auto& [x, y] : {std::pair{12, 2}, {12, 22}, {2, 12}, {22, 12}})
        p.drawEllipse(QPointF(x, y), 2, 2);
      break;
    case 13:
      p.setBrush(QColor(120, 170, 230));
      p.drawPolygon(QPolygonF({QPointF(4, 10), QPointF(12, 4), QPointF(20, 12), QPointF(12, 20)}));
      p.setBrush(QColor(200, 40, 40));
      p.drawEllipse(QPointF(20, 19), 3, 3);
      break;
    default: break;
  }
  return QIcon(px);
}

QIcon iconeBotao(const QString& nome) {
  QPixmap px = tela(24);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  // The text after the five-letter prefix is the direction: "seta_3" gives 3, the right arrow, and
  // a suffix that is not a number gives 0, the down arrow.
  if (nome.startsWith(QLatin1String("seta_"))) {
    seta(p, nome.mid(5).toInt());
  } else if (nome == QLatin1String("anterior")) {
    seta(p, 2);
  } else if (nome == QLatin1String("proxima")) {
    seta(p, 3);
  } else if (nome == QLatin1String("fundo")) {
    p.setBrush(QColor(170, 210, 250));
    p.drawRect(2, 4, 20, 16);
  } else if (nome == QLatin1String("exclui")) {
    p.setPen(QPen(QColor(200, 30, 30), 3));
    p.drawLine(5, 5, 19, 19);
    p.drawLine(19, 5, 5, 19);
  } else if (nome == QLatin1String("duplica")) {
    p.setBrush(Qt::white);
    p.drawRect(3, 3, 12, 12);
    p.drawRect(9, 9, 12, 12);
  } else if (nome == QLatin1String("frente") || nome == QLatin1String("atras")) {
    const bool frente = nome == QLatin1String("frente");
    p.setBrush(frente ? QColor(200, 200, 200) : QColor(60, 140, 60));
    p.drawRect(3, 3, 12, 12);
    p.setBrush(frente ? QColor(60, 140, 60) : QColor(200, 200, 200));
    p.drawRect(9, 9, 12, 12);
  } else if (nome == QLatin1String("undo")) {
    QPainterPath c;
    c.moveTo(18, 18);
    // arcTo takes plain degrees and first draws a short line from (18, 18) to the arc's start; the
    // sweep ends at the left of the circle, near the arrowhead drawn below.
    c.arcTo(QRectF(5, 5, 14, 14), -45, 225);
    p.setBrush(Qt::NoBrush);
    p.drawPath(c);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(2, 10), QPointF(8, 10), QPointF(5, 15)}));
  } else if (nome == QLatin1String("jogos")) {
    p.setBrush(QColor(250, 200, 60));
    p.drawEllipse(3, 3, 18, 18);
    // The question mark uses the painter's default font, not the font set for tool 9.
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
  }
  return QIcon(px);
}

QPixmap figuraMenu(const QString& nome) {
  // A 28 pixel canvas, returned as a pixmap rather than an icon, with a pale fill for every shape
  // that sets no other.
  QPixmap px = tela(28);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(QColor(250, 250, 235));
  if (nome == QLatin1String("novo")) {
    p.drawRect(6, 3, 16, 22);
  } else if (nome == QLatin1String("cenario")) {
    p.drawRect(4, 4, 20, 20);
    // Three text lines, at y 9, 14 and 19.
    for (int y = 9; y <= 19; y += 5) p.drawLine(8, y, 20, y);
  } else if (nome == QLatin1String("abrir")) {
    p.setBrush(QColor(240, 200, 90));
    p.drawPolygon(QPolygonF(
        {QPointF(3, 8), QPointF(11, 8), QPointF(13, 11), QPointF(25, 11), QPointF(25, 23), QPointF(3, 23)}));
  } else if (nome == QLatin1String("clipboard")) {
    p.setBrush(QColor(210, 170, 120));
    p.drawRect(5, 5, 18, 20);
    p.setBrush(Qt::white);
    p.drawRect(10, 3, 8, 5);
  } else if (nome == QLatin1String("salvar") || nome == QLatin1String("salvarcomo")) {
    p.setBrush(QColor(70, 110, 190));
    p.drawRect(4, 4, 20, 20);
    p.setBrush(Qt::white);
    p.drawRect(8, 4, 12, 8);
    if (nome == QLatin1String("salvarcomo")) p.drawEllipse(QPointF(21, 21), 5, 5);
  } else if (nome == QLatin1String("imprimir")) {
    p.setBrush(QColor(180, 180, 180));
    p.drawRect(3, 11, 22, 10);
    p.setBrush(Qt::white);
    p.drawRect(8, 4, 12, 8);
    p.drawRect(8, 17, 12, 8);
  } else if (nome == QLatin1String("som") || nome == QLatin1String("parasom")) {
    p.setBrush(QColor(80, 80, 80));
    p.drawPolygon(QPolygonF(
        {QPointF(4, 10), QPointF(10, 10), QPointF(16, 4), QPointF(16, 24), QPointF(10, 18), QPointF(4, 18)}));
    if (nome == QLatin1String("som")) {
      p.setBrush(Qt::NoBrush);
      // drawArc takes sixteenths of a degree, hence the factor 16: each arc spans 120 degrees
      // centred on the right, as sound waves.
      p.drawArc(QRectF(14, 8, 8, 12), -60 * 16, 120 * 16);
      p.drawArc(QRectF(14, 4, 12, 20), -60 * 16, 120 * 16);
    } else {
      p.setPen(QPen(QColor(200, 30, 30), 2.5));
      p.drawLine(19, 9, 26, 19);
      p.drawLine(26, 9, 19, 19);
    }
  }
  return px;
}

QPixmap figuraTavelo() {
  QPixmap px = tela(40);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QColor cores[] = {QColor(230, 60, 60), QColor(250, 190, 40), QColor(60, 160, 80),
                          QColor(60, 110, 210)};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(cores[i]);
    // i % 2 picks the column and i / 2 the row: the discs start at (2, 2), (20, 2), (2, 20) and
    // (20, 20), each 17 wide, leaving a one pixel gap and ending at 37 inside the 40 pixel canvas.
    p.drawEllipse(QRectF(2 + (i % 2) * 18, 2 + (i / 2) * 18, 17, 17));
  }
  return px;
}

}  // namespace tavelo::drawing
