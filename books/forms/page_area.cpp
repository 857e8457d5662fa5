#include "books/forms/page_area.h"

#include <QMouseEvent>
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

}  // namespace tavelo::books
