/*
 * A widget whose single-tab QTabBar at the top-left shows its caption; it emits duploClique on
 * each double-click it receives.
 */
#include "books/area_livro.h"

#include <QMouseEvent>
#include <QTabBar>

namespace tavelo::vudero {

AreaDoLivro::AreaDoLivro(QWidget* parent) : QWidget(parent), barra_(new QTabBar(this)) {
  setObjectName(QStringLiteral("Tab"));
  barra_->setObjectName(QStringLiteral("TabBarra"));
  barra_->setDrawBase(true);
  barra_->setExpanding(false);
  barra_->addTab(QString());
  barra_->move(0, 0);
  setAutoFillBackground(true);
}

QString AreaDoLivro::caption() const { return barra_->tabText(0); }

void AreaDoLivro::setCaption(const QString& titulo) {
  barra_->setTabText(0, titulo);
  barra_->adjustSize();
}

void AreaDoLivro::mouseDoubleClickEvent(QMouseEvent* event) {
  emit duploClique();
  event->accept();
}

void AreaDoLivro::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Raising the bar after each resize keeps it above child widgets laid over the area.
  barra_->raise();
}

}  // namespace tavelo::vudero
