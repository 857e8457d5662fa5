/*
 * Turns Qt mouse events into the forms' button and shift masks with positions in twips, and paints
 * a label picture that can keep its proportions, or its colours when disabled. A press first
 * reports a move (unless one was already reported at that point), then emits mouseDown and sets a
 * pressed flag. A release clears that flag, emits mouseUp and then clicked, but only when the
 * press began here and the release point lies inside the image. Moves and releases on a hidden
 * image are accepted but not reported.
 */
#include "player/activities/shared/imagem.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "common/util/twips.h"

namespace tavelo::player {

int mouseButtons(Qt::MouseButtons botoes) {
  int b = 0;
  // Each Qt button maps to its own bit, so left plus right gives 3; any other button is dropped.
  if (botoes & Qt::LeftButton) b |= BotaoEsquerdo;
  if (botoes & Qt::RightButton) b |= BotaoDireito;
  if (botoes & Qt::MiddleButton) b |= BotaoMeio;
  return b;
}

int shiftState(Qt::KeyboardModifiers modificadores) {
  int s = 0;
  if (modificadores & Qt::ShiftModifier) s |= ShiftMask;
  if (modificadores & Qt::ControlModifier) s |= CtrlMask;
  if (modificadores & Qt::AltModifier) s |= AltMask;
  return s;
}

ImagemClicavel::ImagemClicavel(QWidget* parent) : QLabel(parent) {
  setMouseTracking(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ImagemClicavel::paintEvent(QPaintEvent* event) {
  const QPixmap figura = pixmap();
  const bool proporcional = proporcional_ && hasScaledContents() && !figura.isNull();
  // Only a proportional picture, or a disabled image that must keep its colours, is drawn by hand;
  // everything else, including a null picture, is left to QLabel.
  if (!proporcional && (isEnabled() || cinzaDesabilitada_ || figura.isNull())) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  drawFrame(&p);
  const QRect area = contentsRect();
  if (proporcional) {
    QPixmap mostrada = figura;
    if (!isEnabled() && cinzaDesabilitada_) {
      QStyleOption opcao;
      opcao.initFrom(this);
      mostrada = style()->generatedIconPixmap(QIcon::Disabled, figura, &opcao);
    }
    // Scaled from the picture's logical size to fit the contents rectangle: a 200x100 picture in a
    // 150x150 area becomes 150x75, centred vertically.
    const QSize tamanho = figura.deviceIndependentSize().toSize().scaled(area.size(), Qt::KeepAspectRatio);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, tamanho, area), mostrada);
  } else if (hasScaledContents()) {
    p.drawPixmap(area, figura);
  } else {
    // Unscaled, the picture keeps its logical size (pixels divided by the device pixel ratio) and
    // the label's alignment, in full colour.
    const QSize tamanho = (QSizeF(figura.size()) / figura.devicePixelRatio()).toSize();
    p.drawPixmap(QStyle::alignedRect(layoutDirection(), alignment(), tamanho, area), figura);
  }
}

void ImagemClicavel::fitToPicture() {
  // A stretched image keeps its own size; only an unstretched one that holds a picture is resized.
  if (stretch()) return;
  const QPixmap p = pixmap();
  if (!p.isNull()) resize(p.deviceIndependentSize().toSize());
}

void ImagemClicavel::reportMove(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // The point is stored before the signal is emitted, so a handler that causes another event at
  // the same point does not report it twice.
  if (p == ultimoMovimento_) return;
  ultimoMovimento_ = p;
  emit mouseMove(mouseButtons(event->buttons()), shiftState(event->modifiers()), twips(p.x()), twips(p.y()));
}

void ImagemClicavel::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  // The image takes its mouse events: they do not go on to the form under it.
  event->accept();
  reportMove(event);
  pressionada_ = true;
  const QPoint p = event->position().toPoint();
  // mouseDown gets the single button that was pressed, while moves get every button held.
  emit mouseDown(mouseButtons(event->button()), shiftState(event->modifiers()), twips(p.x()), twips(p.y()));
}

void ImagemClicavel::mouseMoveEvent(QMouseEvent* event) {
  QLabel::mouseMoveEvent(event);
  event->accept();
  // A hidden control hears nothing, also while a held button still points at it.
  if (!isVisible()) return;
  reportMove(event);
}

void ImagemClicavel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  event->accept();
  // The flag is read and cleared before the visibility test, so a release on a hidden image still
  // ends the press.
  const bool pressionada = pressionada_;
  pressionada_ = false;
  if (!isVisible()) return;
  const QPoint p = event->position().toPoint();
  emit mouseUp(mouseButtons(event->button()), shiftState(event->modifiers()), twips(p.x()), twips(p.y()));
  if (pressionada && rect().contains(p)) emit clicked();
}

}  // namespace tavelo::player
