/*
 * Draws the manager's logo and drives the splash's progress bar through the three Progress calls.
 * begin sets the range that the later steps count against and puts the window on top.
 * AvancaProgresso adds one step, and end fills the bar and hides the window.
 */
#include "manager/forms/frm_splash.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tavelo::manager {

// The logo is a rounded square whose corner radius is a sixth of its side, with a bold white T two
// thirds of the side tall; at 128 pixels that is a radius of about 21.3 and, by integer division,
// a letter of 85 pixels.
QPixmap logoKestal(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x1f, 0x6f, 0xb4));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(size * 2 / 3);
  p.setFont(f);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("T"));
  return pm;
}

FrmSplash::FrmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmSplash"));
  auto* layout = new QVBoxLayout(this);
  imgLogo = new QLabel(this);
  imgLogo->setObjectName(QStringLiteral("imgLogo"));
  imgLogo->setPixmap(logoKestal(128));
  imgLogo->setAlignment(Qt::AlignCenter);
  Prb = new QProgressBar(this);
  Prb->setObjectName(QStringLiteral("Prb"));
  Prb->setTextVisible(false);
  layout->addWidget(imgLogo);
  layout->addWidget(Prb);
}

void FrmSplash::begin(int maximum) {
  Prb->setRange(0, maximum);
  // The bar starts at 1, not 0: with a maximum of 4 it already shows a quarter before the first
  // step.
  Prb->setValue(1);
  show();
  raise();
  // Painted at once, without running the event loop: the splash shows inside handlers too.
  repaint();
}

void FrmSplash::AvancaProgresso() {
  // Steps stop at the maximum, so more calls than begin's maximum leave the bar full instead of
  // out of range. The repaint shows each step without running the event loop, as begin does.
  if (Prb->value() < Prb->maximum()) Prb->setValue(Prb->value() + 1);
  Prb->repaint();
}

void FrmSplash::end() {
  Prb->setValue(Prb->maximum());
  hide();
}

}  // namespace tavelo::manager
