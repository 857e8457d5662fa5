/*
 * Builds the hover tip: a boxed frame with a light yellow background holding a read-only,
 * monospaced text box with no scroll bars, hidden when created. setTexto keeps the text and shows
 * it in the box. ajusta then sets the box's and frame's height from the text's length and line
 * count through alturaDica, masks the corners with ArredondaForm and raises the frame above its
 * siblings. Pointer moves over the frame or over the text box's viewport emit ponteiro.
 */
#include "blocks/forms/controles.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainterPath>
#include <QTextEdit>

#include "blocks/core/dicas.h"
#include "common/util/twips.h"

namespace tavelo::blocks {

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
  // The box sits 100 twips in from the frame's left and top, so the frame is 200 larger each way:
  // 3000 by 600 inside 3200 by 800.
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
  // Lines are counted by CRLF pairs only: a text with one pair is taken as two lines of the font's
  // line spacing.
  const int quebras = int(s.count(QStringLiteral("\r\n")));
  const int alturaTexto = twips(fm.lineSpacing() * (quebras + 1));
  const int altura = alturaDica(int(s.size()), quebras, alturaTexto, extra);
  txt_->resize(txt_->width(), pixels(altura));
  // Keeps the 100-twip margin above and below the box: a box height of 600 twips gives a frame of
  // 800.
  resize(width(), pixels(altura + 200));
  ArredondaForm(this, raio);
  raise();
}

// Moves over the text box go to its viewport, not to the frame, so the viewport is watched to emit
// ponteiro there too.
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
  // The mask is the path's fill polygon at the widget's size at call time, which is why ajusta
  // resizes before rounding.
  caminho.addRoundedRect(QRectF(0, 0, janela->width(), janela->height()), raio / 2.0, raio / 2.0);
  janela->setMask(QRegion(caminho.toFillPolygon().toPolygon()));
}

}  // namespace tavelo::blocks
