/*
 * Draws the palette by hand and finds figures by hit-testing instead of using child widgets.
 * sincroniza rebuilds the tabs and sorts figure indices into per-tab lists in porAba_. atualiza
 * then copies the current tab and the highlight from the model. Painting, clicks, hovering and
 * tooltips all read porAba_ for the current tab and the rectangles from retangulo, so sincroniza
 * must run after each set-up before the others mean anything. The flag sincronizando_ is set while
 * tab changes come from the model, so they are not echoed back as abaEscolhida.
 */
#include "stories/forms/tabela_paleta.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "common/util/colors.h"
#include "common/util/twips.h"
#include "stories/forms/pic_quadro.h"

namespace tavelo::stories {

namespace {

// The scanning highlight: the largest circle of its rectangle, multiplied
// with what lies under it, so the figure shows through tinted.
class DestaqueCirculo : public QWidget {
 public:
  explicit DestaqueCirculo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Quadro2"));
    // Mouse events pass through the overlay to the palette, so figuraEm still sees the figure
    // under the highlight.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Multiply darkens what is already drawn by the brush colour instead of covering it.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.setPen(Qt::NoPen);
    p.setBrush(colorFromBgr(0xC0E0FF));
    // The side of the centred circle is the shorter side of the rectangle, so a 60 by 40 rectangle
    // gets a 40 pixel circle offset 10 pixels from the left.
    const int lado = std::min(width(), height());
    p.drawEllipse(QRect((width() - lado) / 2, (height() - lado) / 2, lado, lado));
  }
};

// The model keeps rectangles in twips; every rectangle on screen passes through here.
QRect emPixels(const QRect& twips) { return twipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

}  // namespace

TabelaPaleta::TabelaPaleta(StoryBoard& modelo, FigurasHistoria& figuras, QWidget* parent)
    : QWidget(parent),
      modelo_(modelo),
      figuras_(figuras),
      abas_(new QTabBar(this)),
      destaque_(new DestaqueCirculo(this)) {
  setObjectName(QStringLiteral("Tabela"));
  setFixedSize(twipsSize(kLarguraTabela, kAlturaTabela));
  // Tracking makes mouseMoveEvent fire with no button held, which figuraSobrevoada needs.
  setMouseTracking(true);
  abas_->setObjectName(QStringLiteral("TabelaAbas"));
  abas_->setExpanding(false);
  abas_->setUsesScrollButtons(true);
  abas_->setGeometry(0, 0, width(), abas_->sizeHint().height());
  destaque_->hide();
  // Tab changes made by sincroniza or atualiza are dropped here; only the user's choices reach the
  // form.
  connect(abas_, &QTabBar::currentChanged, this, [this](int aba) {
    if (!sincronizando_) emit abaEscolhida(aba);
  });
}

void TabelaPaleta::sincroniza() {
  sincronizando_ = true;
  while (abas_->count() > 0) abas_->removeTab(abas_->count() - 1);
  const QStringList nomes = modelo_.abas();
  for (const QString& n : nomes) abas_->addTab(n);
  abas_->setGeometry(0, 0, width(), abas_->sizeHint().height());
  // The lists are rebuilt from scratch, one per tab name, so a stale figure index never survives a
  // set-up.
  porAba_.clear();
  porAba_.resize(nomes.size());
  const QList<FiguraPaleta>& figs = modelo_.Fig();
  // Entry 0 of Fig is skipped. A figure's peca is one-based: peca 3 lands in tab 2. A figure whose
  // peca names no tab is left out of every list.
  for (int k = 1; k < figs.size(); ++k) {
    const int aba = figs[k].peca - 1;
    if (aba >= 0 && aba < porAba_.size()) porAba_[aba].append(k);
  }
  sincronizando_ = false;
  // The current tab and highlight are reapplied at once, since rebuilding the tabs moved the
  // current index.
  atualiza();
}

void TabelaPaleta::atualiza() {
  sincronizando_ = true;
  // A tab index the bar does not hold is not applied, and the bar keeps its own current tab.
  if (modelo_.abaAtual() < abas_->count() && abas_->currentIndex() != modelo_.abaAtual()) {
    abas_->setCurrentIndex(modelo_.abaAtual());
  }
  sincronizando_ = false;
  if (modelo_.destaqueVisivel()) {
    destaque_->setGeometry(emPixels(modelo_.destaque()));
    destaque_->show();
    // Raised so the overlay stays above the tab bar, its sibling.
    destaque_->raise();
  } else {
    destaque_->hide();
  }
  update();
}

QRect TabelaPaleta::retangulo(int k) const {
  // An index outside Fig gives an empty rectangle, which contains no point and intersects nothing.
  if (k < 1 || k >= modelo_.Fig().size()) return {};
  return emPixels(modelo_.Fig()[k].rect);
}

int TabelaPaleta::figuraEm(const QPoint& ponto) const {
  const int aba = modelo_.abaAtual();
  if (aba < 0 || aba >= porAba_.size()) return 0;
  const QList<int>& ks = porAba_[aba];
  // Searched from the end: figures later in the list are painted later and lie on top, so on
  // overlap the top one wins.
  for (auto it = ks.crbegin(); it != ks.crend(); ++it) {
    if (modelo_.Fig()[*it].Visible && retangulo(*it).contains(ponto)) return *it;
  }
  return 0;
}

void TabelaPaleta::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // The panel below the tab bar is filled and framed; the bar paints itself.
  const int topo = abas_->geometry().bottom();
  p.fillRect(rect().adjusted(0, topo, 0, 0), palette().window());
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(rect().adjusted(0, topo, -1, -1));
  const int aba = modelo_.abaAtual();
  if (aba < 0 || aba >= porAba_.size()) return;
  for (int k : porAba_[aba]) {
    const FiguraPaleta& f = modelo_.Fig()[k];
    const QRect r = retangulo(k);
    // Hidden figures and those outside the region being repainted are skipped.
    if (!f.Visible || !r.intersects(event->rect())) continue;
    // A figure whose piece and sub-piece give no palette entry draws nothing.
    const PecaPaleta* pp = modelo_.pecaPaleta(f.peca, f.subPeca);
    if (!pp) continue;
    const QPixmap px = figuras_.ajustada(figuras_.arquivo(pp->Figura), r.size());
    // The pixmap is centred in its rectangle whatever size ajustada returns: a 60 wide pixmap in a
    // 100 wide rectangle starts 20 pixels in.
    if (!px.isNull())
      p.drawPixmap(r.x() + (r.width() - px.width()) / 2, r.y() + (r.height() - px.height()) / 2, px);
  }
}

void TabelaPaleta::mousePressEvent(QMouseEvent* event) {
  // Zero means no figure, and then no signal is sent.
  if (const int k = figuraEm(event->position().toPoint())) emit figuraPressionada(k, event->button());
}

void TabelaPaleta::mouseMoveEvent(QMouseEvent* event) {
  if (const int k = figuraEm(event->position().toPoint())) emit figuraSobrevoada(k);
}

bool TabelaPaleta::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int k = figuraEm(help->pos());
    if (k > 0 && !modelo_.Fig()[k].ToolTipText.isEmpty()) {
      // Passing the figure's rectangle makes Qt hide the tip when the cursor leaves that figure.
      QToolTip::showText(help->globalPos(), modelo_.Fig()[k].ToolTipText, this, retangulo(k));
    } else {
      QToolTip::hideText();
      // With no figure or no text any tip is hidden; the event is still reported as handled.
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace tavelo::stories
