/*
 * Shows the drawing's object store in a widget and turns mouse and key input into its signals.
 * Drawing coordinates run from 0 to 999 on each axis and are scaled to the widget's size. The
 * constructor hands the model a text measurer and a change callback, so every model change runs
 * sincroniza, which places the text entry box, sets the cursor and repaints. Painting walks the
 * model's stack bottom to top, with the selection handles drawn last. A press first ends any open
 * text entry.
 */
#include "drawing/forms/control/zudozir.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/util/colors.h"
#include "common/util/paths.h"

namespace tavelo::drawing {

namespace {
// The selection handles are 135 twips square, 9 pixels.
constexpr double kAlcaPixels = 9;

// Style 1 and unknown styles are solid; style 0 is handled by the caller as no outline.
Qt::PenStyle estilo(int borda) {
  switch (borda) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

// Bit mask: 1 for left, 2 for right, 4 for middle.
int botoes(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// Bit mask: 1 for Shift, 2 for Ctrl, 4 for Alt.
int teclasShift(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
}  // namespace

int codigoTecla(int k) {
  if (k == Qt::Key_Delete) return 46;
  // F1 to F12 become 112 to 123. Letters and digits keep Qt's values, which are their ASCII codes.
  // Return or Enter gives 13, Escape gives 27, and any other key gives 0.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
  if (k == Qt::Key_Return || k == Qt::Key_Enter) return 13;
  if (k == Qt::Key_Escape) return 27;
  return 0;
}

QFont Zudozir::fonteTexto(double pontos) {
  QFont f(QStringLiteral("Times New Roman"));
  // Points at the screen's 96 dots an inch, whatever the platform reports.
  f.setPixelSize(qMax(1, int(std::lround(pontos * 96.0 / 72.0))));
  return f;
}

Zudozir::Zudozir(ObjetosDesenho& modelo, QWidget* parent) : QWidget(parent), m_(modelo) {
  setObjectName(QStringLiteral("D"));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  caixa_ = new QLineEdit(this);
  caixa_->setObjectName(QStringLiteral("TxtEntrada"));
  caixa_->setFrame(true);
  caixa_->hide();
  caixa_->installEventFilter(this);
  // Each edit is copied to the model, so encerraEntrada sees the typed text even when it is
  // reached without a focus change.
  connect(caixa_, &QLineEdit::textEdited, this, [this](const QString& t) { m_.caixa().texto = t; });
  m_.medeTexto = [this](const QString& legenda, double pontos) {
    const QFontMetricsF fm(fonteTexto(pontos));
    const double w = qMax(1, width()), h = qMax(1, height());
    // Pixels become drawing units. A 200-pixel caption on a 500-pixel-wide widget measures
    // 200*999/500 = 399.6.
    return QSizeF(fm.horizontalAdvance(legenda) * 999.0 / w, fm.height() * 999.0 / h);
  };
  m_.aoMudar = [this] { sincroniza(); };
}

QPointF Zudozir::paraDesenho(const QPointF& p) const {
  // qMax(1, …) avoids dividing by zero while the widget has no size.
  return {p.x() * 999.0 / qMax(1, width()), p.y() * 999.0 / qMax(1, height())};
}

QPointF Zudozir::paraTela(double x, double y) const { return {x * width() / 999.0, y * height() / 999.0}; }

QRectF Zudozir::retangulo(const ObjetoDesenho& o) const {
  return QRectF(paraTela(o.Xi, o.Yi), paraTela(o.Xf, o.Yf));
}

void Zudozir::sincroniza() {
  // Stops a model change made during syncing from starting a nested sync.
  if (sincronizando_) return;
  sincronizando_ = true;
  const CaixaTexto& c = m_.caixa();
  if (c.visivel) {
    const QPointF a = paraTela(c.x, c.y);
    const QPointF b = paraTela(c.x + c.w, c.y + c.h);
    caixa_->setGeometry(QRectF(a, b).toRect());
    caixa_->setFont(fonteTexto(c.tamanho));
    QPalette pal = caixa_->palette();
    pal.setColor(QPalette::Text, colorFromBgr(c.cor));
    caixa_->setPalette(pal);
    // The text is set only when it differs, so the cursor is not moved while typing.
    if (caixa_->text() != c.texto) caixa_->setText(c.texto);
    if (!caixa_->isVisible()) {
      caixa_->show();
      caixa_->raise();
      caixa_->setFocus();
    }
  } else if (caixa_->isVisible()) {
    caixa_->hide();
  }
  static const Qt::CursorShape cursores[] = {Qt::ArrowCursor, Qt::CrossCursor, Qt::PointingHandCursor,
                                             Qt::SizeAllCursor, Qt::PointingHandCursor};
  const int p = m_.ponteiro();
  // A pointer of 0 or less gives an arrow, and 1 to 10 give a cross. 11, 12 and 13 pick entries 2,
  // 3 and 4, and anything above falls back to the arrow.
  setCursor(p <= 0 ? cursores[0] : p <= 10 ? cursores[1] : cursores[p - 9 <= 4 ? p - 9 : 0]);
  update();
  sincronizando_ = false;
}

void Zudozir::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The handles stay 9 pixels on screen. On a 999-pixel-wide widget that is 9 units.
  m_.setTamanhoAlca(kAlcaPixels * 999.0 / qMax(1, width()), kAlcaPixels * 999.0 / qMax(1, height()));
  sincroniza();
}

const QImage& Zudozir::figura(const QString& arquivo, bool forma) {
  // Shapes are cached apart from plain figures of the same file. Failed loads are cached too, as
  // null images.
  const QString chave = (forma ? QStringLiteral("forma:") : QString()) + arquivo;
  auto it = figuras_.find(chave);
  if (it != figuras_.end()) return *it;
  QImage img = arquivo.isEmpty() ? QImage() : QImage(nativePath(arquivo));
  if (forma && !img.isNull()) {
    // The generated shapes are drawn on white: only the shape covers what lies below.
    img = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
      auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if ((linha[x] & 0xFFFFFF) == 0xFFFFFF) linha[x] = 0;
    }
  }
  return *figuras_.insert(chave, img);
}

void Zudozir::pinta(QPainter& p, bool comAlcas) {
  // Background colour first, then the background picture at its own size from the top-left.
  p.fillRect(rect(), colorFromBgr(m_.corFundo()));
  if (!m_.arquivoFundo().isEmpty()) {
    const QImage& fundo = figura(m_.arquivoFundo());
    if (!fundo.isNull()) p.drawImage(QPointF(0, 0), fundo);
  }
  p.setRenderHint(QPainter::Antialiasing);
  for (int id : m_.pilha()) {
    const Elemento& e = m_.elemento(id);
    const ObjetoDesenho& o = m_.objeto(id);
    if (!e.existe || !e.visivel) continue;
    const QRectF r = retangulo(o);
    switch (o.Tipo) {
      case tipo::Linha:
        p.setPen(QPen(colorFromBgr(e.cor), e.espessura));
        p.drawLine(paraTela(o.Xi, o.Yi), paraTela(o.Xf, o.Yf));
        break;
      case tipo::Triangulo:
      case tipo::Paralelogramo:
      case tipo::Figura: {
        // Triangles and parallelograms are pictures with white removed; figures are drawn as
        // loaded; both are scaled to the object's box.
        const QImage& img = figura(e.arquivo, o.Tipo != tipo::Figura);
        if (!e.arquivo.isEmpty() && !img.isNull()) p.drawImage(r, img);
        break;
      }
      case tipo::Texto:
        p.setFont(fonteTexto(e.tamanhoFonte));
        p.setPen(colorFromBgr(e.cor));
        // The baseline is put one ascent down, so the text's top meets the object's top.
        p.drawText(r.topLeft() + QPointF(0, QFontMetricsF(p.font()).ascent()), legendaTexto(o.Detalhes));
        break;
      default: {
        if (e.estiloBorda == 0)
          p.setPen(Qt::NoPen);
        else
          p.setPen(QPen(Qt::black, 1, estilo(e.estiloBorda)));
        p.setBrush(colorFromBgr(e.cor));
        QRectF f = r.normalized();
        if (o.Tipo == tipo::Quadrado || o.Tipo == tipo::Circulo) {
          // A square or circle of the smaller side, centred in the rectangle.
          const double lado = qMin(f.width(), f.height());
          // For example, a 300×200 box gets a 200×200 shape centred in it.
          f = QRectF(f.center().x() - lado / 2, f.center().y() - lado / 2, lado, lado);
        }
        if (o.Tipo == tipo::Elipse || o.Tipo == tipo::Circulo)
          p.drawEllipse(f);
        else if (o.Tipo == tipo::RetanguloArredondado)
          p.drawRoundedRect(f, 12, 12);
        else
          p.drawRect(f);
        p.setBrush(Qt::NoBrush);
        break;
      }
    }
  }
  // The exported image leaves the handles out.
  if (!comAlcas) return;
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 1; i <= 4; ++i) {
    const Alca& a = m_.alca(i);
    if (!a.visivel) continue;
    const QPointF t = paraTela(a.x, a.y);
    p.fillRect(QRectF(t.x(), t.y(), kAlcaPixels, kAlcaPixels), Qt::black);
  }
}

void Zudozir::paintEvent(QPaintEvent*) {
  QPainter p(this);
  pinta(p, true);
}

QImage Zudozir::imagem() {
  // The same painting as on screen, into an image of the widget's size.
  QImage img(size(), QImage::Format_RGB32);
  QPainter p(&img);
  pinta(p, false);
  return img;
}

int Zudozir::alcaEm(const QPointF& pos) const {
  for (int i = 1; i <= 4; ++i) {
    const Alca& a = m_.alca(i);
    if (!a.visivel) continue;
    const QPointF t = paraTela(a.x, a.y);
    if (QRectF(t.x(), t.y(), kAlcaPixels, kAlcaPixels).contains(pos)) return i;
  }
  return 0;
}

void Zudozir::mousePressEvent(QMouseEvent* e) {
  setFocus();
  // A left press on a handle reports only the handle number. It neither stores the click point nor
  // ends a text entry.
  if (const int h = alcaEm(e->position()); h > 0 && e->button() == Qt::LeftButton) {
    emit ClickSelecao(h);
    return;
  }
  const QPointF d = paraDesenho(e->position());
  m_.XClicado = d.x();
  m_.YClicado = d.y();
  // An open entry becomes an object before MouseDown is handled.
  if (m_.TextoNovo || m_.TextoEmEdicao) m_.encerraEntrada();
  emit MouseDown(botoes(e->button()), teclasShift(e->modifiers()), d.x(), d.y());
}

void Zudozir::mouseMoveEvent(QMouseEvent* e) {
  const QPointF d = paraDesenho(e->position());
  // A move reports the buttons held; a press reports the button pressed.
  emit MouseMove(botoes(e->buttons()), teclasShift(e->modifiers()), d.x(), d.y());
}

void Zudozir::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // The model opens the text under the point stored by the press that came before the
  // double-click.
  m_.abreEdicao();
}

void Zudozir::keyPressEvent(QKeyEvent* e) {
  emit KeyDown(codigoTecla(e->key()), teclasShift(e->modifiers()));
}

bool Zudozir::eventFilter(QObject* o, QEvent* e) {
  if (o == caixa_) {
    // Leaving the box ends the entry, taking the box's text first.
    if (e->type() == QEvent::FocusOut && caixa_->isVisible()) {
      m_.caixa().texto = caixa_->text();
      if (m_.TextoNovo || m_.TextoEmEdicao) m_.encerraEntrada();
    }
  }
  return QWidget::eventFilter(o, e);
}

}  // namespace tavelo::drawing
