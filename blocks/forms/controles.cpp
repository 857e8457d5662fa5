#include "blocks/forms/controles.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextEdit>

#include "blocks/core/dicas.h"
#include "common/util/twips.h"

namespace tavelo::zududo {

BotaoImagem::BotaoImagem(int index, QWidget* parent) : QLabel(parent), index_(index) {
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

void BotaoImagem::setImagem(const QImage& imagem) {
  imagem_ = imagem;
  update();
}

void BotaoImagem::setLegenda(const QString& legenda) {
  legenda_ = legenda;
  update();
}

void BotaoImagem::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicado(index_);
}

void BotaoImagem::mouseMoveEvent(QMouseEvent* event) {
  emit ponteiro(index_);
  QLabel::mouseMoveEvent(event);
}

void BotaoImagem::enterEvent(QEnterEvent* event) {
  emit ponteiro(index_);
  QLabel::enterEvent(event);
}

void BotaoImagem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect r = rect().adjusted(1, 1, -1, -1);
  if (!imagem_.isNull()) {
    const QImage im = imagem_.scaled(r.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage(r.center() - QPoint(im.width() / 2, im.height() / 2), im);
    return;
  }
  // A script without a picture is still a button the pupil can see.
  p.setPen(QColor(0x40, 0x40, 0x80));
  p.setBrush(QColor(0xf4, 0xf0, 0xe0));
  p.drawRoundedRect(r, 8, 8);
  p.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, legenda_);
}

QuadroDica::QuadroDica(QWidget* parent, bool negrito) : QFrame(parent) {
  setObjectName(QStringLiteral("FrmTip"));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xff, 0xff, 0xe1));
  setPalette(pal);
  setMouseTracking(true);
  txt_ = new QTextEdit(this);
  txt_->setObjectName(QStringLiteral("TxtInf"));
  txt_->setReadOnly(true);
  txt_->setFrameShape(QFrame::NoFrame);
  txt_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txt_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont f(QStringLiteral("Courier New"), 9);
  f.setStyleHint(QFont::TypeWriter);
  f.setBold(negrito);
  txt_->setFont(f);
  txt_->viewport()->setMouseTracking(true);
  txt_->viewport()->installEventFilter(this);
  txt_->setGeometry(twipsRect(100, 100, 3000, 600));
  resize(pixels(3200), pixels(800));
  hide();
}

QString QuadroDica::texto() const { return texto_; }

void QuadroDica::setTexto(const QString& texto) {
  texto_ = texto;
  txt_->setPlainText(texto);
}

void QuadroDica::ajusta(int extra, int raio) {
  const QString s = texto();
  if (s.isEmpty()) hide();
  const QFontMetrics fm(txt_->font());
  const int quebras = int(s.count(QStringLiteral("\r\n")));
  const int alturaTexto = twips(fm.lineSpacing() * (quebras + 1));
  const int altura = alturaDica(int(s.size()), quebras, alturaTexto, extra);
  txt_->resize(txt_->width(), pixels(altura));
  resize(width(), pixels(altura + 200));
  ArredondaForm(this, raio);
  raise();
}

bool QuadroDica::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) emit ponteiro();
  return QFrame::eventFilter(watched, event);
}

void QuadroDica::mouseMoveEvent(QMouseEvent* event) {
  emit ponteiro();
  QFrame::mouseMoveEvent(event);
}

void ArredondaForm(QWidget* janela, int raio) {
  QPainterPath caminho;
  caminho.addRoundedRect(QRectF(0, 0, janela->width(), janela->height()), raio / 2.0, raio / 2.0);
  janela->setMask(QRegion(caminho.toFillPolygon().toPolygon()));
}

}  // namespace tavelo::zududo
