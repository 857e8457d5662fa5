/*
 * PageArea is a widget with a one-tab bar pinned at its top-left corner, and the tab's text serves
 * as the area's caption. setCaption resizes the bar to fit the new text. Each resize raises the
 * bar again, so cells placed over the header strip stay beneath it. A double click anywhere on the
 * area is passed on as the doubleClicked signal. FiguraCelula draws its pixmap itself, scaled with
 * its proportions kept and centred, and leaves any other content to the plain label painting.
 */
#include "books/forms/page_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>

namespace tavelo::books {

PageArea::PageArea(QWidget* parent) : QWidget(parent), barra_(new QTabBar(this)) {
  setObjectName(QStringLiteral("Tab"));
  barra_->setObjectName(QStringLiteral("TabBarra"));
  barra_->setDrawBase(true);
  barra_->setExpanding(false);
  barra_->addTab(QString());
  barra_->move(0, 0);
  setAutoFillBackground(true);
}

QString PageArea::caption() const { return barra_->tabText(0); }

void PageArea::setCaption(const QString& titulo) {
  barra_->setTabText(0, titulo);
  barra_->adjustSize();
}

void PageArea::mouseDoubleClickEvent(QMouseEvent* event) {
  emit doubleClicked();
  event->accept();
}

void PageArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  barra_->raise();
}

FiguraCelula::FiguraCelula(QWidget* parent) : QLabel(parent) { setScaledContents(false); }

QRect FiguraCelula::areaDaFigura() const {
  const QPixmap figura = pixmap();
  if (figura.isNull() || width() <= 0 || height() <= 0) return {};
  // Example: a 200×100 picture in a 100×100 label scales to 100×50 and is drawn at (0, 25).
  const QSize tamanho = figura.size().scaled(size(), Qt::KeepAspectRatio);
  return QRect(QPoint((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2), tamanho);
}

void FiguraCelula::paintEvent(QPaintEvent* event) {
  const QRect area = areaDaFigura();
  // Without a picture, or in a label of zero size, the area is empty and the label paints as a
  // plain QLabel would.
  if (area.isEmpty()) return QLabel::paintEvent(event);
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(area, pixmap());
}

}  // namespace tavelo::books
