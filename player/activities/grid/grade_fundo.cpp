/*
 * Shows the grid picture with the cells of a ModeloCelulas drawn over it, and turns mouse events
 * into cell signals. A press records the visible cell under the pointer; the release signals a
 * click only on that same cell with no double click between, and a press off every visible cell
 * signals the background press in twips instead. Changing the picture or font size repaints.
 */
#include "player/activities/grid/grade_fundo.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/util/twips.h"
#include "player/activities/grid/celulas.h"

namespace tavelo::player::grade {

namespace {

// Converts every edge and size by TwipsPorPixel so the cells line up with the picture's pixels.
QRectF emPixels(const QRectF& twips) {
  return QRectF(twips.left() / TwipsPorPixel, twips.top() / TwipsPorPixel, twips.width() / TwipsPorPixel,
                twips.height() / TwipsPorPixel);
}

}  // namespace

GradeFundo::GradeFundo(const ModeloCelulas& celulas, QWidget* pai) : QWidget(pai), celulas_(celulas) {
  setObjectName(QStringLiteral("PFundo"));
  setAutoFillBackground(true);
  QPalette p = palette();
  // Grey fills whatever the picture leaves uncovered.
  p.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(p);
  // The form takes the keys: the picture never holds the focus.
  setFocusPolicy(Qt::NoFocus);
}

void GradeFundo::setPicture(const QPixmap& figura) {
  figura_ = figura;
  update();
}

void GradeFundo::setTamanhoFonte(int pontos) {
  pontos_ = pontos;
  update();
}

int GradeFundo::celulaEm(const QPoint& p) const {
  const Geometria& g = celulas_.geometria();
  const int i = g.Celula_Do_Ponto(twips(p.x()) + 7, twips(p.y()) + 7);
  // Returns 0 for a number past the count, a cell not created, or a hidden cell, so callers treat
  // all of them as background.
  if (i < 1 || i > celulas_.Celulas() || !celulas_.existe(i) || !celulas_.celula(i).visivel) return 0;
  return i;
}

void GradeFundo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!figura_.isNull()) p.drawPixmap(0, 0, figura_);
  QFont fonte = font();
  fonte.setPointSize(pontos_);
  p.setFont(fonte);
  const Geometria& g = celulas_.geometria();
  // Only created cell numbers are drawn, capped at the grid's count.
  const int ultima = std::min(celulas_.maiorCriada(), celulas_.Celulas());
  for (int i = 1; i <= ultima; ++i) {
    if (!celulas_.existe(i)) continue;
    const Celula& c = celulas_.celula(i);
    if (!c.visivel) continue;
    const QRectF r = emPixels(g.retangulo(i));
    if (c.opaco) p.fillRect(r, corRgb(c.cor));
    if (c.borda) {
      p.setPen(QPen(Qt::black, 1));
      // The frame is shrunk one pixel so its right and bottom lines fall inside the cell.
      p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (!c.texto.isEmpty()) {
      p.setPen(Qt::black);
      p.drawText(r, Qt::AlignCenter, c.texto);
    }
  }
  // In authoring every empty cell has the current cell's colour: the cursor
  // is framed so that the teacher sees where the next letter goes.
  const int atual = celulas_.CelulaAtual;
  // The cursor frame is drawn after all cells so none covers it, and only when that cell is drawn
  // too.
  if (celulas_.emMontagem() && atual >= 1 && atual <= ultima && celulas_.existe(atual) &&
      celulas_.celula(atual).visivel) {
    p.setPen(QPen(QColor(0, 0, 160), 3));
    p.setBrush(Qt::NoBrush);
    // The inset keeps the 3-pixel pen inside the cell.
    p.drawRect(emPixels(g.retangulo(atual)).adjusted(1.5, 1.5, -2.5, -2.5));
  }
}

void GradeFundo::mousePressEvent(QMouseEvent* event) {
  duplo_ = false;
  pressionada_ = celulaEm(event->position().toPoint());
  // Only presses off every visible cell reach the background signal, with the button and the point
  // in twips.
  if (pressionada_ == 0)
    emit fundoPressionado(event->button(), twips(int(event->position().x())),
                          twips(int(event->position().y())));
}

void GradeFundo::mouseReleaseEvent(QMouseEvent* event) {
  const int i = celulaEm(event->position().toPoint());
  // A press on one cell released on another, or a double click between, gives no click.
  const bool clique = !duplo_ && i != 0 && i == pressionada_;
  pressionada_ = 0;
  duplo_ = false;
  if (clique) emit celulaClicada(i);
}

void GradeFundo::mouseDoubleClickEvent(QMouseEvent* event) {
  // Set so the release ending the double click does not also signal a single click.
  duplo_ = true;
  const int i = celulaEm(event->position().toPoint());
  if (i != 0) emit celulaDuploClique(i);
}

}  // namespace tavelo::player::grade
