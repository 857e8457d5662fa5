/*
 * A QLabel turned into a picture button. Mouse events become the clicado, clicadoDireito and
 * ponteiro signals, each carrying the options' index. A left click counts either at the press or
 * at a later release inside the control, which pressionado_ remembers. paintEvent draws imagem_
 * fitted and centred, or the caption in a frame, and otherwise leaves painting to QLabel.
 * figuraEsticada reads pictures at a given size and caches them.
 */
#include "common/ui/imagem_botao.h"

#include <QEnterEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

#include "common/util/paths.h"

namespace tavelo {

ImagemBotao::ImagemBotao(QWidget* parent, const OpcoesImagemBotao& opcoes) : QLabel(parent), opcoes_(opcoes) {
  setScaledContents(true);
  // Tracking lets mouseMoveEvent, and so ponteiro, fire with no button held.
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

void ImagemBotao::setImagem(const QImage& imagem) {
  imagem_ = imagem;
  update();
}

void ImagemBotao::setLegenda(const QString& legenda) {
  legenda_ = legenda;
  update();
}

void ImagemBotao::mousePressEvent(QMouseEvent* event) {
  // Accepted whatever the button, so no press goes on to the parent.
  event->accept();
  if (event->button() == Qt::RightButton) {
    emit clicadoDireito(opcoes_.indice);
  } else if (event->button() == Qt::LeftButton) {
    if (opcoes_.cliqueAoPressionar) {
      emit clicado(opcoes_.indice);
    } else {
      pressionado_ = true;
    }
  }
}

void ImagemBotao::mouseReleaseEvent(QMouseEvent* event) {
  // A release counts only after a left press on this control with the pointer still inside it, so
  // dragging off the button cancels the click.
  const bool clique =
      pressionado_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressionado_ = false;
  event->accept();
  if (clique) emit clicado(opcoes_.indice);
}

void ImagemBotao::mouseMoveEvent(QMouseEvent* event) {
  emit ponteiro(opcoes_.indice);
  event->accept();
}

void ImagemBotao::enterEvent(QEnterEvent* event) {
  if (opcoes_.ponteiroAoEntrar) emit ponteiro(opcoes_.indice);
  QLabel::enterEvent(event);
}

void ImagemBotao::paintEvent(QPaintEvent* event) {
  if (imagem_.isNull() && !opcoes_.legendaSemFigura) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect r = rect().adjusted(1, 1, -1, -1);
  if (!imagem_.isNull()) {
    // For example, a 200x100 picture in a 98x98 area is drawn at 98x49 with its centre on the
    // area's centre.
    const QImage im = imagem_.scaled(r.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage(r.center() - QPoint(im.width() / 2, im.height() / 2), im);
    return;
  }
  p.setPen(QColor(0x40, 0x40, 0x80));
  p.setBrush(QColor(0xf4, 0xf0, 0xe0));
  p.drawRoundedRect(r, 8, 8);
  p.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, legenda_);
}

QPixmap figuraEsticada(const QString& arquivo, QSize tamanho) {
  if (arquivo.isEmpty()) return {};
  // The size is part of the key, so one file read at two sizes is cached twice.
  const QString chave = QStringLiteral("figura:%1x%2:").arg(tamanho.width()).arg(tamanho.height()) + arquivo;
  QPixmap pm;
  if (QPixmapCache::find(chave, &pm)) return pm;
  QImageReader leitor(nativePath(arquivo));
  // The control stretches the picture: reading it at that size is the same
  // picture for less work.
  leitor.setScaledSize(tamanho);
  const QImage imagem = leitor.read();
  if (imagem.isNull()) return {};
  pm = QPixmap::fromImage(imagem);
  QPixmapCache::insert(chave, pm);
  return pm;
}

}  // namespace tavelo
