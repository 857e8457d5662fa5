/*
 * Loads the background picture and lets an outline be drawn over it. AreaContorno keeps points in
 * the picture's pixels and maps them to and from the widget through alvo, the centred rectangle
 * that keeps the picture's aspect. It signals every change and the closing click. F_Ravesk lays
 * out the area, a point count and three buttons. It turns Pronto, Cancelar, keys and closing into
 * a single respondido or cancelado, guarded by terminado_ until retoma. The answer turns every
 * point into a percentage of the picture's size.
 */
#include "ravesk/f_ravesk.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "common/util/paths.h"
#include "common/util/picker_answer.h"

namespace tavelo::ravesk {
namespace {

// The picture is shown at its own size within these bounds, else scaled to
// them: a small picture grows so that its points can be placed.
constexpr QSize kMaximo{1000, 720};
constexpr QSize kMinimo{480, 360};

}  // namespace

// An empty path or an unreadable file gives a white 640x480 picture, so the area always has an
// image to draw and scale. The format is decided by the file's content, not its suffix.
QImage figuraDeFundo(const QString& caminho) {
  QImage img;
  if (!caminho.isEmpty()) {
    QImageReader leitor(nativePath(caminho));
    leitor.setDecideFormatFromContent(true);
    img = leitor.read();
  }
  if (img.isNull()) {
    img = QImage(640, 480, QImage::Format_RGB32);
    img.fill(Qt::white);
  }
  return img;
}

AreaContorno::AreaContorno(const QImage& figura, QWidget* parent) : QWidget(parent), figura_(figura) {
  setObjectName(QStringLiteral("Area"));
  setCursor(Qt::CrossCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// A picture larger than kMaximo in either dimension shrinks; one smaller than kMinimo in both
// grows. For example, 2000x720 becomes 1000x360, and 300x200 grows to 480x320. A 300x500 picture
// stays as it is, since only one side is under the minimum.
QSize AreaContorno::sizeHint() const {
  const QSize s = figura_.size();
  if (s.width() > kMaximo.width() || s.height() > kMaximo.height())
    return s.scaled(kMaximo, Qt::KeepAspectRatio);
  if (s.width() < kMinimo.width() && s.height() < kMinimo.height())
    return s.scaled(kMinimo, Qt::KeepAspectRatio);
  return s;
}

// For example, a 640x480 picture in an 800x480 widget fills 640x480 starting at x = 80.
QRectF AreaContorno::alvo() const {
  const QSizeF s = QSizeF(figura_.size()).scaled(size(), Qt::KeepAspectRatio);
  return QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

// With the example above, pixel (320, 240) is shown at (80 + 320, 240) = (400, 240).
QPointF AreaContorno::naTela(const QPointF& pixel) const {
  const QRectF r = alvo();
  return {r.left() + pixel.x() * r.width() / figura_.width(),
          r.top() + pixel.y() * r.height() / figura_.height()};
}

QPointF AreaContorno::naFigura(const QPointF& tela) const {
  const QRectF r = alvo();
  // A widget with no area gives the origin rather than dividing by zero.
  if (r.width() <= 0 || r.height() <= 0) return {};
  // Clicks in the margins around the picture are clamped onto its edge, so every point lies within
  // 0..width and 0..height.
  const double x =
      std::clamp((tela.x() - r.left()) * figura_.width() / r.width(), 0.0, double(figura_.width()));
  const double y =
      std::clamp((tela.y() - r.top()) * figura_.height() / r.height(), 0.0, double(figura_.height()));
  return {x, y};
}

void AreaContorno::desfaz() {
  // With no points there is nothing to take back, and no signal is emitted.
  if (pontos_.isEmpty()) return;
  pontos_.removeLast();
  update();
  emit mudou();
}

void AreaContorno::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    desfaz();
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  // Closing needs at least three points. The closing click adds a copy of the first point, so a
  // closed outline ends where it starts. The distance is measured on the screen, so it does not
  // change with the picture's scale.
  if (pontos_.size() >= 3) {
    const QPointF d = e->position() - naTela(pontos_.first());
    if (std::hypot(d.x(), d.y()) <= kFechamento) {
      pontos_ << pontos_.first();
      update();
      emit mudou();
      emit fechado();
      return;
    }
  }
  pontos_ << naFigura(e->position());
  update();
  emit mudou();
}

// The outline is drawn as an open polyline. The first point is drawn larger (radius 5 against 3.5)
// so it can be aimed at to close the outline.
void AreaContorno::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(alvo(), figura_);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF linha;
  for (const QPointF& ponto : pontos_) linha << naTela(ponto);
  p.setPen(QPen(QColor(220, 0, 0), 2));
  p.drawPolyline(linha);
  p.setBrush(QColor(255, 255, 0));
  p.setPen(QPen(Qt::black, 1));
  for (int i = 0; i < linha.size(); ++i) p.drawEllipse(linha[i], i == 0 ? 5.0 : 3.5, i == 0 ? 5.0 : 3.5);
}

F_Ravesk::F_Ravesk(const QImage& figura, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("F_Ravesk"));
  setWindowTitle(QStringLiteral("Ravesk - Contorno"));
  Area = new AreaContorno(figura, this);
  // LblPontos and the buttons have no parent yet; the layouts give them to the window.
  LblPontos = new QLabel;
  LblPontos->setObjectName(QStringLiteral("LblPontos"));
  CmdDesfaz = new QPushButton(QStringLiteral("Desfaz"));
  CmdDesfaz->setObjectName(QStringLiteral("CmdDesfaz"));
  CmdPronto = new QPushButton(QStringLiteral("Pronto"));
  CmdPronto->setObjectName(QStringLiteral("CmdPronto"));
  CmdCancela = new QPushButton(QStringLiteral("Cancelar"));
  CmdCancela->setObjectName(QStringLiteral("CmdCancela"));
  // Without the focus on the buttons, keys stay with the window, which handles Enter, Esc and
  // Backspace.
  for (QPushButton* b : {CmdDesfaz, CmdPronto, CmdCancela}) b->setFocusPolicy(Qt::NoFocus);
  auto* ajuda =
      new QLabel(QStringLiteral("Clique para marcar cada ponto; clique no primeiro ponto para fechar o "
                                "contorno. Botão direito: desfaz."));
  ajuda->setWordWrap(true);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(LblPontos, 1);
  botoes->addWidget(CmdDesfaz);
  botoes->addWidget(CmdPronto);
  botoes->addWidget(CmdCancela);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(ajuda);
  tudo->addWidget(Area, 1);
  tudo->addLayout(botoes);
  connect(Area, &AreaContorno::mudou, this, &F_Ravesk::atualiza);
  // A closing click answers just as Pronto does.
  connect(Area, &AreaContorno::fechado, this, &F_Ravesk::Pronto_Click);
  connect(CmdDesfaz, &QPushButton::clicked, Area, &AreaContorno::desfaz);
  connect(CmdPronto, &QPushButton::clicked, this, &F_Ravesk::Pronto_Click);
  connect(CmdCancela, &QPushButton::clicked, this, &F_Ravesk::Cancela_Click);
  setFocusPolicy(Qt::StrongFocus);
  // Sets the count and the state of Desfaz before any point exists.
  atualiza();
}

QString F_Ravesk::resposta() const {
  QList<QPointF> percentuais;
  // Points are kept in picture pixels and are turned into percentages of the picture's size only
  // here.
  for (const QPointF& p : Area->pontos()) percentuais << seletor::emPercentual(p, Area->tamanhoFigura());
  return seletor::respostaContorno(percentuais);
}

void F_Ravesk::atualiza() {
  const qsizetype n = Area->pontos().size();
  // The singular is used for exactly one point; zero reads "0 pontos". Desfaz is enabled only when
  // there is a point to take back.
  LblPontos->setText(n == 1 ? QStringLiteral("1 ponto") : QStringLiteral("%1 pontos").arg(n));
  CmdDesfaz->setEnabled(n > 0);
}

void F_Ravesk::Pronto_Click() {
  // Pronto and Cancelar share terminado_, so only the first of them counts. Later clicks, keys or
  // a close do nothing until retoma clears the flag.
  if (terminado_) return;
  terminado_ = true;
  emit respondido(resposta());
}

void F_Ravesk::retoma() { terminado_ = false; }

void F_Ravesk::Cancela_Click() {
  if (terminado_) return;
  terminado_ = true;
  emit cancelado();
}

void F_Ravesk::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Pronto_Click(); break;
    case Qt::Key_Escape: Cancela_Click(); break;
    case Qt::Key_Backspace: Area->desfaz(); break;
    default: QWidget::keyPressEvent(e);
  }
}

void F_Ravesk::closeEvent(QCloseEvent* e) {
  // Closing cancels unless an answer or a cancel was already given; the close is accepted either
  // way.
  Cancela_Click();
  e->accept();
}

}  // namespace tavelo::ravesk
