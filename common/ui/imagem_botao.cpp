#include "common/ui/imagem_botao.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPixmapCache>

#include "common/util/paths.h"

namespace tavelo::siltra {

ImagemBotao::ImagemBotao(QWidget* parent) : QLabel(parent) {
  setScaledContents(true);
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

void ImagemBotao::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit clicadoDireito();
  } else if (event->button() == Qt::LeftButton) {
    pressionado_ = true;
  }
  event->accept();
}

void ImagemBotao::mouseReleaseEvent(QMouseEvent* event) {
  const bool clique = pressionado_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressionado_ = false;
  event->accept();
  if (clique) emit clicado();
}

void ImagemBotao::mouseMoveEvent(QMouseEvent* event) {
  emit ponteiroSobre();
  event->accept();
}

QPixmap figuraEsticada(const QString& arquivo, QSize tamanho) {
  if (arquivo.isEmpty()) return {};
  const QString chave = QStringLiteral("siltra:%1x%2:").arg(tamanho.width()).arg(tamanho.height()) + arquivo;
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

}  // namespace tavelo::siltra
