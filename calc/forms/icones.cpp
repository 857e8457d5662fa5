/*
 * Paints each icon on a transparent 32-by-32 pixmap with antialiased black 1.5-pixel outlines, so
 * the buttons need no image files; each call draws a new pixmap.
 */
#include "calc/forms/icones.h"

#include <QPainter>
#include <QPixmap>

namespace tavelo::calc {

QIcon icone(Icone qual) {
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1.5));
  switch (qual) {
    case Icone::Planilha:
      g.setBrush(Qt::white);
      g.drawRect(3, 5, 26, 22);
      // Lines at x = 11 and 20 split the sheet into three columns; the horizontal lines at y = 11,
      // 17 and 23 make four rows.
      for (int x = 11; x < 29; x += 9) g.drawLine(x, 5, x, 27);
      for (int y = 11; y < 27; y += 6) g.drawLine(3, y, 29, y);
      break;
    case Icone::Calculadora:
      g.setBrush(QColor(0xd0, 0xd0, 0xd0));
      g.drawRoundedRect(7, 2, 18, 28, 3, 3);
      g.setBrush(QColor(0xc8, 0xe6, 0xc8));
      g.drawRect(10, 5, 12, 6);
      g.setBrush(Qt::white);
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) g.drawRect(10 + c * 4, 14 + r * 5, 3, 3);
      break;
    case Icone::Jogos:
      g.setBrush(QColor(0xff, 0xe0, 0x60));
      g.drawEllipse(3, 3, 26, 26);
      g.setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
      // The "?" is centred on the whole pixmap, which is also the circle's centre.
      g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("?"));
      break;
    case Icone::Material:
      g.setBrush(QColor(0xf0, 0xd0, 0x80));
      g.drawRect(3, 9, 26, 18);
      g.drawRect(3, 6, 11, 4);
      break;
    case Icone::Apagar:
      g.setBrush(QColor(0xf0, 0x90, 0x90));
      g.drawRect(6, 10, 20, 12);
      g.drawLine(6, 22, 26, 10);
      break;
    case Icone::Rascunho:
      g.setBrush(Qt::white);
      g.drawRect(6, 3, 20, 26);
      // Rule lines at y = 9, 14, 19 and 24 give four lines on the page.
      for (int y = 9; y < 27; y += 5) g.drawLine(9, y, 23, y);
      break;
  }
  return QIcon(p);
}

}  // namespace tavelo::calc
