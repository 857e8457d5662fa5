/*
 * Draws the demo's figures by code into QImages. tela makes an antialiased ARGB canvas, fills it
 * with a background, clears the pen and hands the painter to a drawing function. base looks a name
 * up in a static map of those functions and paints the match on a transparent canvas: kTamanho for
 * every figure, and the wider logo canvas for "tavelo". estrelaEm builds the star polygon that the
 * star and the prize share. Every figure except the logo places its shapes around centro(), so it
 * assumes the kTamanho canvas.
 */
#include "demo/figuras.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QtMath>

#include <map>

namespace tavelo::demo::figuras {

// Ten vertices at 36° steps, even ones on the outer radius and odd ones on the inner, starting at
// giro degrees. With the default -90 the first point lies straight above c, because Qt's y grows
// downwards: c = (0,0) and externo = 100 give (0,-100).
QPolygonF estrelaEm(QPointF c, double externo, double interno, double giro) {
  QPolygonF p;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? interno : externo;
    const double a = qDegreesToRadians(giro + i * 36.0);
    p << QPointF(c.x() + r * qCos(a), c.y() + r * qSin(a));
  }
  return p;
}

// The fill comes before the painter opens, so the background is plain. The pen is cleared so
// brush-only shapes get no outline; a figure that needs strokes sets its own pen, as sol, flor and
// triste do.
QImage tela(const std::function<void(QPainter&)>& pinta, QSize tamanho, QColor fundo) {
  QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
  imagem.fill(fundo);
  QPainter p(&imagem);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  pinta(p);
  return imagem;
}

namespace {

constexpr int kLargura = kTamanho.width();
constexpr int kAltura = kTamanho.height();

// (170, 110) on the 340×220 canvas.
QPointF centro() { return {kLargura / 2.0, kAltura / 2.0}; }

void bola(QPainter& p) {
  p.setBrush(QColor(220, 30, 30));
  p.drawEllipse(centro(), 90, 90);
  p.setBrush(QColor(255, 170, 170));
  p.drawEllipse(centro() - QPointF(35, 35), 18, 18);
}

void quadrado(QPainter& p) {
  p.setBrush(QColor(30, 90, 220));
  p.drawRect(QRectF(centro() - QPointF(85, 85), QSizeF(170, 170)));
}

// The outer points reach 100 above the centre but only about 81 below it (100·sin 54°), so
// shifting by 8 gives -92..+89 and roughly balances the star vertically.
void estrela(QPainter& p) {
  p.setBrush(QColor(250, 210, 20));
  p.drawPolygon(estrelaEm(centro() + QPointF(0, 8), 100, 40));
}

void coracao(QPainter& p) {
  QPainterPath h;
  const QPointF c = centro();
  h.moveTo(c.x(), c.y() + 90);
  // Two mirrored cubics run from the bottom tip (y+90) to the notch (y-45) and back again; the
  // control points at ±150 and ±70 form the lobes.
  h.cubicTo(c.x() - 150, c.y() - 10, c.x() - 70, c.y() - 120, c.x(), c.y() - 45);
  h.cubicTo(c.x() + 70, c.y() - 120, c.x() + 150, c.y() - 10, c.x(), c.y() + 90);
  p.setBrush(QColor(235, 60, 130));
  p.drawPath(h);
}

void lua(QPainter& p) {
  // Moon and cloud paint their own opaque sky, so base's transparent background does not show for
  // them.
  p.fillRect(QRect(0, 0, kLargura, kAltura), QColor(20, 30, 80));
  QPainterPath cheia;
  cheia.addEllipse(centro(), 90, 90);
  QPainterPath sombra;
  sombra.addEllipse(centro() + QPointF(45, -25), 85, 85);
  p.setBrush(QColor(250, 240, 170));
  // The crescent is the full disc minus a shifted disc, so the sky shows through the cut instead
  // of being painted over.
  p.drawPath(cheia.subtracted(sombra));
}

void sol(QPainter& p) {
  p.setPen(QPen(QColor(250, 150, 0), 10, Qt::SolidLine, Qt::RoundCap));
  // Twelve rays every 30°, from radius 75 to 104, are drawn before the disc of radius 62 covers
  // their inner ends.
  for (int i = 0; i < 12; ++i) {
    const double a = qDegreesToRadians(i * 30.0);
    p.drawLine(centro() + QPointF(75 * qCos(a), 75 * qSin(a)),
               centro() + QPointF(104 * qCos(a), 104 * qSin(a)));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 190, 0));
  p.drawEllipse(centro(), 62, 62);
}

void nuvem(QPainter& p) {
  p.fillRect(QRect(0, 0, kLargura, kAltura), QColor(150, 200, 250));
  p.setBrush(Qt::white);
  const QPointF c = centro();
  p.drawEllipse(c + QPointF(-60, 15), 55, 45);
  p.drawEllipse(c + QPointF(0, -15), 65, 60);
  p.drawEllipse(c + QPointF(60, 15), 55, 45);
  // The ellipses' lowest points are at y+60 (15+45), and the rectangle fills the gaps between them
  // down to that line, giving the cloud a flat base.
  p.drawRect(QRectF(c.x() - 60, c.y() + 10, 120, 50));
}

void arvore(QPainter& p) {
  p.setBrush(QColor(120, 70, 20));
  p.drawRect(QRectF(centro().x() - 18, centro().y() + 10, 36, 100));
  p.setBrush(QColor(30, 150, 40));
  p.drawEllipse(centro() + QPointF(0, -35), 85, 75);
}

void peixe(QPainter& p) {
  const QPointF c = centro() + QPointF(-20, 0);
  p.setBrush(QColor(250, 130, 30));
  p.drawPolygon(QPolygonF({c + QPointF(70, 0), c + QPointF(140, -60), c + QPointF(140, 60)}));
  p.drawEllipse(c, 95, 60);
  p.setBrush(Qt::white);
  p.drawEllipse(c + QPointF(-50, -15), 14, 14);
  p.setBrush(Qt::black);
  p.drawEllipse(c + QPointF(-53, -15), 6, 6);
}

void casa(QPainter& p) {
  const QPointF c = centro();
  p.setBrush(QColor(240, 220, 160));
  p.drawRect(QRectF(c.x() - 90, c.y() - 20, 180, 120));
  p.setBrush(QColor(190, 40, 30));
  p.drawPolygon(QPolygonF({c + QPointF(-115, -20), c + QPointF(0, -105), c + QPointF(115, -20)}));
  p.setBrush(QColor(110, 60, 20));
  p.drawRect(QRectF(c.x() - 22, c.y() + 35, 44, 65));
}

void flor(QPainter& p) {
  const QPointF c = centro() + QPointF(0, -20);
  p.setPen(QPen(QColor(30, 140, 40), 10));
  p.drawLine(c, c + QPointF(0, 140));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 90, 220));
  for (int i = 0; i < 6; ++i) {
    const double a = qDegreesToRadians(i * 60.0);
    p.drawEllipse(c + QPointF(50 * qCos(a), 50 * qSin(a)), 35, 35);
  }
  p.setBrush(QColor(255, 210, 0));
  p.drawEllipse(c, 32, 32);
}

void premio(QPainter& p) {
  const QPointF c = centro() + QPointF(0, 20);
  p.setBrush(QColor(30, 90, 220));
  // The two ribbon triangles are drawn first so that the medal disc covers their bases.
  p.drawPolygon(QPolygonF({c + QPointF(-50, -60), c + QPointF(-20, -130), c + QPointF(10, -60)}));
  p.setBrush(QColor(220, 30, 30));
  p.drawPolygon(QPolygonF({c + QPointF(-10, -60), c + QPointF(20, -130), c + QPointF(50, -60)}));
  p.setBrush(QColor(240, 190, 30));
  p.drawEllipse(c, 75, 75);
  p.setBrush(QColor(255, 230, 120));
  p.drawPolygon(estrelaEm(c, 50, 20));
}

void triste(QPainter& p) {
  const QPointF c = centro();
  p.setBrush(QColor(170, 180, 200));
  p.drawEllipse(c, 100, 100);
  p.setBrush(Qt::black);
  p.drawEllipse(c + QPointF(-35, -25), 10, 14);
  p.drawEllipse(c + QPointF(35, -25), 10, 14);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 8, Qt::SolidLine, Qt::RoundCap));
  // Angles are in sixteenths of a degree: the span from 20° to 160° is the upper part of the
  // ellipse, which reads as a frown.
  p.drawArc(QRectF(c.x() - 45, c.y() + 25, 90, 60), 20 * 16, 140 * 16);
}

// The suite's logo, for the printed pages: a disc of three colours beside the
// name, on a canvas of its own that holds the whole name.
constexpr QSize kTamanhoLogo{360, 110};

void tavelo(QPainter& p) {
  const QPointF c(55, kTamanhoLogo.height() / 2.0);
  const QColor cores[] = {QColor(30, 90, 220), QColor(250, 180, 0), QColor(40, 160, 60)};
  for (int i = 0; i < 3; ++i) {
    p.setBrush(cores[i]);
    // Three 120° slices, the first starting at 90° (the top), fill the disc; the white hub is
    // drawn over their centre afterwards.
    p.drawPie(QRectF(c.x() - 45, c.y() - 45, 90, 90), (90 + i * 120) * 16, 120 * 16);
  }
  p.setBrush(Qt::white);
  p.drawEllipse(c, 18, 18);
  const QRectF texto(112, 0, kTamanhoLogo.width() - 112 - 6, kTamanhoLogo.height());
  const QString nome = QStringLiteral("Tavelo");
  QFont fonte(QStringLiteral("DejaVu Sans"));
  fonte.setBold(true);
  // The name is fitted to its place, whatever font the machine gives for the family.
  for (int px = 64; px >= 12; px -= 2) {
    fonte.setPixelSize(px);
    if (QFontMetricsF(fonte).horizontalAdvance(nome) <= texto.width()) break;
  }
  p.setFont(fonte);
  p.setPen(QColor(30, 60, 140));
  p.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft, nome);
}

const std::map<QString, std::function<void(QPainter&)>>& desenhos() {
  // Built once on the first call; its keys are the only names base accepts.
  static const std::map<QString, std::function<void(QPainter&)>> mapa = {
      {"bola", bola}, {"quadrado", quadrado}, {"estrela", estrela}, {"coracao", coracao}, {"lua", lua},
      {"sol", sol},   {"nuvem", nuvem},       {"arvore", arvore},   {"peixe", peixe},     {"casa", casa},
      {"flor", flor}, {"premio", premio},     {"triste", triste},   {"tavelo", tavelo},
  };
  return mapa;
}

}  // namespace

QImage base(const QString& nome) {
  const auto it = desenhos().find(nome);
  // An unknown name gives a null image, with no drawing done.
  if (it == desenhos().end()) return QImage();
  return tela(it->second, nome == QLatin1String("tavelo") ? kTamanhoLogo : kTamanho, Qt::transparent);
}

}  // namespace tavelo::demo::figuras
