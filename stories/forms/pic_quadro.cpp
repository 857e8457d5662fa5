/*
 * Draws the story board: a white area with grid lines, one CelulaImagem per cell, one QTextEdit
 * per text box and a frame that marks the chosen cell. All of them are placed by mapping model
 * rectangles through escala(). sincroniza creates widgets on demand, then copies geometry, figure,
 * text, colour and visibility from the model and sets the stacking order. User input goes out as
 * signals carrying the model's 1-based index. sincronizando_ keeps the texts set during a sync
 * from being sent back as edits.
 */
#include "stories/forms/pic_quadro.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "common/util/colors.h"
#include "common/util/twips.h"

namespace tavelo::stories {

namespace {

// The board's height in twips; its width follows the cells of each story.
constexpr int kAlturaPic = 5775;

// The cell mark: a frame around the chosen cell that lets clicks through to it.
class MarcaCelula : public QWidget {
 public:
  // Transparent to the mouse, so a click on the frame reaches the cell under it.
  explicit MarcaCelula(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Quadro"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    // A 1-pixel black outline with a 3-pixel darker frame inset by 2 inside it.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QPen(colorFromBgr(0xC0E0FF).darker(130), 3));
    p.drawRect(rect().adjusted(2, 2, -2, -2));
  }
};

}  // namespace

void CelulaImagem::mostra(const QPixmap& figura, bool moldura) {
  // Same pixmap and same frame setting: no repaint.
  if (figura_.cacheKey() == figura.cacheKey() && moldura_ == moldura) return;
  figura_ = figura;
  moldura_ = moldura;
  update();
}

void CelulaImagem::mouseReleaseEvent(QMouseEvent* event) {
  // A click counts only when the button is released inside the cell, so pressing and dragging out
  // sends nothing.
  if (rect().contains(event->position().toPoint())) emit clicada();
}

void CelulaImagem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!figura_.isNull()) {
    // Scaled to fit and centred: a square figure in a 100 by 50 cell is drawn 50 by 50 at x 25.
    const QPixmap f = figura_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawPixmap((width() - f.width()) / 2, (height() - f.height()) / 2, f);
  }
  if (moldura_) {
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

PicQuadro::PicQuadro(StoryBoard& modelo, FigurasHistoria& figuras, QWidget* parent)
    : QWidget(parent), modelo_(modelo), figuras_(figuras), marca_(new MarcaCelula(this)) {
  setObjectName(QStringLiteral("Pic"));
  marca_->hide();
  // The width comes from the model's story; the height is fixed.
  resize(pixels(modelo_.larguraPic()), pixels(kAlturaPic));
}

QTransform PicQuadro::escala() const {
  const GeometriaQuadro& g = modelo_.geometria();
  // A scale size of zero or less falls back to the constants; a 600-pixel widget with
  // larguraEscala 12000 maps at 0.05 pixel per unit.
  const double w = g.larguraEscala > 0 ? g.larguraEscala : kLarguraEscala;
  const double h = g.alturaEscala > 0 ? g.alturaEscala : kAlturaEscala;
  return QTransform::fromScale(width() / w, height() / h);
}

void PicQuadro::garante(int celulas, int textos) {
  // The lists grow to celulas+1 so that widget k matches model index k; slot 0 is made but never
  // shown, and a count of -1 (empty model list) adds nothing.
  while (celulas_.size() <= celulas) {
    const int k = int(celulas_.size());
    auto* c = new CelulaImagem(this);
    c->setObjectName(QStringLiteral("FrelG(%1)").arg(k));
    c->hide();
    // k is captured by value, so each cell reports its own index.
    connect(c, &CelulaImagem::clicada, this, [this, k] { emit celulaClicada(k); });
    celulas_.append(c);
  }
  while (textos_.size() <= textos) {
    const int k = int(textos_.size());
    auto* t = new QTextEdit(this);
    t->setObjectName(QStringLiteral("Texto(%1)").arg(k));
    t->setAcceptRichText(false);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setAutoFillBackground(true);
    t->hide();
    // Double-clicks arrive at the viewport, not the QTextEdit, so the filter and the "Index"
    // property go on the viewport.
    t->viewport()->installEventFilter(this);
    t->viewport()->setProperty("Index", k);
    connect(t, &QTextEdit::textChanged, this, [this, k, t] {
      // Texts set by sincroniza are not sent back as user edits.
      if (!sincronizando_) emit textoEditado(k, t->toPlainText());
    });
    textos_.append(t);
  }
}

bool PicQuadro::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    const QVariant k = watched->property("Index");
    // Only objects that carry an "Index" property (the text viewports) give a double-click signal.
    if (k.isValid()) emit textoDuploClique(k.toInt());
  }
  return QWidget::eventFilter(watched, event);
}

void PicQuadro::sincroniza() {
  sincronizando_ = true;
  // Resized again because the width can change with each story.
  resize(pixels(modelo_.larguraPic()), pixels(kAlturaPic));
  const QList<Celula>& cells = modelo_.FrelG();
  const QList<CaixaTexto>& texts = modelo_.Texto();
  garante(int(cells.size()) - 1, int(texts.size()) - 1);
  const QTransform t = escala();
  const bool moldura = modelo_.menus().MF;
  for (int k = 1; k < cells.size(); ++k) {
    const Celula& c = cells[k];
    CelulaImagem* w = celulas_[k];
    w->setGeometry(t.mapRect(c.rect).toRect());
    QPixmap figura;
    // A hidden cell, or a figure index outside 1..size-1, shows no picture.
    if (c.Visible && c.figura >= 1 && c.figura < modelo_.Fig().size()) {
      const FiguraPaleta& f = modelo_.Fig()[c.figura];
      if (const PecaPaleta* pp = modelo_.pecaPaleta(f.peca, f.subPeca))
        figura = figuras_.figura(figuras_.arquivo(pp->Figura));
    }
    w->mostra(figura, moldura);
    w->setVisible(c.Visible);
  }
  for (int k = 1; k < texts.size(); ++k) {
    const CaixaTexto& c = texts[k];
    QTextEdit* w = textos_[k];
    w->setGeometry(t.mapRect(c.rect).toRect());
    // Text is replaced only when it differs, which keeps the cursor of a box being typed in.
    if (w->toPlainText() != c.Text) w->setPlainText(c.Text);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, colorFromBgr(c.BackColor));
    w->setPalette(pal);
    w->setVisible(c.Visible);
  }
  // Cells are raised above the text boxes, and the visible mark above both.
  for (int k = 1; k < cells.size(); ++k) celulas_[k]->raise();
  const Marca& m = modelo_.Quadro();
  marca_->setGeometry(t.mapRect(m.rect).toRect());
  marca_->setVisible(m.Visible);
  if (m.Visible) marca_->raise();
  // Cleared before update so that later typing is sent again.
  sincronizando_ = false;
  update();
}

void PicQuadro::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const GeometriaQuadro& g = modelo_.geometria();
  p.setTransform(escala());
  const double largura = g.larguraEscala;
  if (modelo_.linhasVisiveis()) {
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0));
    for (double y : g.linhas()) p.drawLine(QLineF(0, y, largura, y));
  }
  if (modelo_.colunasVisiveis()) {
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0, Qt::DotLine));
    // From the top of the board past its bottom.
    const double fundo = escala().inverted().map(QPointF(0, height())).y();
    for (double x : g.colunas()) p.drawLine(QLineF(x, 0, x, fundo));
  }
  if (modelo_.meiosVisiveis()) {
    p.setPen(QPen(Qt::black, 0));
    for (double y : g.meios()) p.drawLine(QLineF(0, y, largura, y));
  }
  // The outer frame is drawn in pixels, not in model units.
  p.resetTransform();
  if (modelo_.menus().Moldura) {
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace tavelo::stories
