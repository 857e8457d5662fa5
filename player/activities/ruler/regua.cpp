/*
 * The ruler widget: it holds a GeometriaRegua that decides every size and place, and after each
 * host operation it calls aplica to move its child widgets where the geometry now says. Figure
 * pictures reach the images through the geometry's loading callback, which lands in carrega;
 * carrega looks the file up with the host's locator and puts it into both images. reinicia swaps
 * in a fresh geometry and the drawn default pictures. The mouse layer IFundo forwards its presses
 * and moves as this widget's own signals.
 */
#include "player/activities/ruler/regua.h"

#include <QPainter>
#include <QPixmap>

#include <utility>

#include "common/util/paths.h"
#include "player/activities/shared/geometria.h"

namespace tavelo::player {
namespace {

// The ruler's own picture as designed (vertical), shown until a lesson gives one.
constexpr double kLarguraPadrao = 795;
constexpr double kAlturaPadrao = 3495;

// A plain ruler: a light strip with a tick every 10 pixels, longer every 50.
QPixmap reguaPadrao(bool vertical) {
  // The default strip is drawn at the designed vertical size in pixels; the horizontal one is the
  // same rectangle with width and height swapped.
  const QSize v = twipsSize(kLarguraPadrao, kAlturaPadrao);
  const QSize tamanho = vertical ? v : v.transposed();
  QPixmap p(tamanho);
  p.fill(QColor(255, 250, 220));
  QPainter g(&p);
  g.setPen(Qt::black);
  g.drawRect(0, 0, tamanho.width() - 1, tamanho.height() - 1);
  const int comprimento = vertical ? tamanho.height() : tamanho.width();
  const int largura = vertical ? tamanho.width() : tamanho.height();
  // One tick every 10 pixels along the ruler's length, for as long as the tick still falls inside
  // it.
  for (int k = 0; k * 10 < comprimento; ++k) {
    // Every fifth tick (k = 0, 5, 10 ...) reaches half across the strip and the others a quarter;
    // a strip 53 pixels wide gets ticks of 26 and 13.
    const int traco = k % 5 == 0 ? largura / 2 : largura / 4;
    const int pos = comprimento - 1 - k * 10;  // the scale rises from the zero end
    if (vertical) {
      // Vertical ticks grow from the right edge inward, the first at the bottom row.
      g.drawLine(tamanho.width() - traco, pos, tamanho.width() - 1, pos);
    } else {
      // Here comprimento - 1 - pos comes back to k * 10, so the horizontal scale starts at the
      // left edge and its ticks hang from the top.
      g.drawLine(comprimento - 1 - pos, 0, comprimento - 1 - pos, traco);
    }
  }
  return p;
}

QSizeF tamanhoTwips(const QPixmap& p) { return QSizeF(twips(p.width()), twips(p.height())); }

}  // namespace

// localiza_ is declared before geo_, so the locator is in place when the geometry is built with
// its callback into carrega.
Regua::Regua(LocalizaFigura localiza, QWidget* parent)
    : QWidget(parent),
      localiza_(std::move(localiza)),
      geo_(QSizeF(kLarguraPadrao, kAlturaPadrao), QSizeF(kAlturaPadrao, kLarguraPadrao),
           [this](const QString& indice) { return carrega(indice); }) {
  IV = new ImagemClicavel(this);
  IV->setObjectName(QStringLiteral("IV"));
  IV->setStretch(false);
  IH = new ImagemClicavel(this);
  IH->setObjectName(QStringLiteral("IH"));
  IH->setStretch(false);
  Medidor = new QWidget(this);
  Medidor->setObjectName(QStringLiteral("Medidor"));
  Medidor->setAutoFillBackground(true);
  QPalette cor = Medidor->palette();
  cor.setColor(QPalette::Window, QColor(0, 128, 255));
  Medidor->setPalette(cor);
  IFundo = new ImagemClicavel(this);
  IFundo->setObjectName(QStringLiteral("IFundo"));
  // The mouse layer keeps the designed size at the origin, whatever size the ruler takes.
  setTwipsGeometry(IFundo, 0, 0, kLarguraFundo, kAlturaFundo);
  connect(IFundo, &ImagemClicavel::mouseDown, this, &Regua::MouseDown);
  connect(IFundo, &ImagemClicavel::mouseMove, this, &Regua::MouseMove);
  reinicia();
}

void Regua::reinicia() {
  // Assigning a new geometry resets orientation, direction, base name and marker; the geometry
  // records only sizes, so the default pictures are set on the images right after.
  geo_ = GeometriaRegua(QSizeF(kLarguraPadrao, kAlturaPadrao), QSizeF(kAlturaPadrao, kLarguraPadrao),
                        [this](const QString& indice) { return carrega(indice); });
  IV->setPixmap(reguaPadrao(true));
  IH->setPixmap(reguaPadrao(false));
  aplica();
}

QSizeF Regua::carrega(const QString& indice) {
  // With no locator every index has no file.
  const QString arquivo = localiza_ ? localiza_(indice) : QString();
  // An empty name gives a null pixmap, and so does a file that cannot be read.
  const QPixmap figura = arquivo.isEmpty() ? QPixmap() : QPixmap(nativePath(arquivo));
  // Both images hold the same file; without one both are empty.
  IV->setPixmap(figura);
  IH->setPixmap(figura);
  // The zero size is what tells the geometry that no figure matched.
  if (figura.isNull()) {
    IV->clear();
    IH->clear();
    return QSizeF(0, 0);
  }
  return tamanhoTwips(figura);
}

void Regua::aplica() {
  const QSizeF t = geo_.tamanho();
  // The widget takes the geometry's size on every apply, so a change of orientation or figure
  // resizes it.
  resize(twipsSize(t.width(), t.height()));
  const QRectF iv = geo_.IV();
  const QRectF ih = geo_.IH();
  setTwipsGeometry(IV, iv.left(), iv.top(), iv.width(), iv.height());
  setTwipsGeometry(IH, ih.left(), ih.top(), ih.width(), ih.height());
  IV->setVisible(geo_.verticalVisivel());
  IH->setVisible(!geo_.verticalVisivel());
  const QRectF m = geo_.Medidor();
  // A marker whose extent comes out negative gets zero size instead.
  setTwipsGeometry(Medidor, m.left(), m.top(), std::max(0.0, m.width()), std::max(0.0, m.height()));
  // The mouse layer covers the whole control, above the pictures and the marker.
  IFundo->raise();
  update();
}

// Every operation changes the geometry first and then applies it, so the widgets always follow the
// latest state.
void Regua::FiguraIndice(const QString& indice) {
  // An empty index leaves the current figure alone.
  if (indice.isEmpty()) return;
  geo_.FiguraIndice(indice);
  aplica();
}

void Regua::Posicao(const QString& letra) {
  geo_.Posicao(letra);
  aplica();
}

void Regua::modo(const QString& letra) {
  geo_.modo(letra);
  aplica();
}

void Regua::Medida(double m) {
  geo_.Medida(m);
  aplica();
}

}  // namespace tavelo::player
