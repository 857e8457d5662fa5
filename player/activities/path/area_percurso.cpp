/*
 * A white widget that paints a stretched background and a path's dots on a 0 to 100 scale both
 * ways, and converts between those units and pixels; setFundo and desenha only store their input
 * and ask for a repaint, and paintEvent draws from the stored state.
 */
#include "player/activities/path/area_percurso.h"

#include <QPainter>

#include <cmath>

namespace tavelo::player {

AreaPercurso::AreaPercurso(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void AreaPercurso::setFundo(const QPixmap& fundo) {
  fundo_ = fundo;
  update();
}

void AreaPercurso::desenha(const QVector<QPointF>& pontos, const QColor& cor) {
  pontos_ = pontos;
  cor_ = cor;
  update();
}

// Each unit is a hundredth of the width or height: on a 400 px wide area, esquerda 25 gives x 100
// px.
QRect AreaPercurso::emPixels(double esquerda, double topo, double largura, double altura) const {
  const double w = width() / 100.0;
  const double h = height() / 100.0;
  return QRect(static_cast<int>(std::lround(esquerda * w)), static_cast<int>(std::lround(topo * h)),
               static_cast<int>(std::lround(largura * w)), static_cast<int>(std::lround(altura * h)));
}

QPointF AreaPercurso::emUnidades(QPointF p) const {
  // A zero-sized area yields the origin instead of dividing by zero.
  if (width() <= 0 || height() <= 0) return {};
  return {p.x() * 100.0 / width(), p.y() * 100.0 / height()};
}

void AreaPercurso::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!fundo_.isNull()) p.drawPixmap(rect(), fundo_);
  if (pontos_.isEmpty() || width() <= 0 || height() <= 0) return;
  p.setRenderHint(QPainter::Antialiasing);
  p.setWindow(0, 0, 100, 100);
  p.setPen(QPen(cor_, 0));
  p.setBrush(Qt::NoBrush);
  // Round dots on a scale whose units are wider than they are tall.
  const double raioY = 0.7 * width() / height();
  for (const QPointF& c : pontos_) p.drawEllipse(c, 0.7, raioY);
}

}  // namespace tavelo::player
