// What the activity forms share: images reporting the mouse in twips, the
// carrying surface, control arrays made once, font fitting, and lines and
// shapes that let clicks through.
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "player/activities/form_fixture.h"
#include "player/activities/shared/control_array.h"
#include "player/activities/shared/fonte.h"
#include "player/activities/shared/formas.h"
#include "player/activities/shared/geometria.h"
#include "player/activities/shared/imagem.h"
#include "player/activities/shared/superficie_carga.h"

namespace tavelo::player {
namespace {

struct Toque {
  int botao = 0;
  double x = 0, y = 0;
};

// The image sits at (20, 10) in a 300 by 200 form, and its signals give the button and the
// position in twips; the expected numbers below imply 15 twips to the pixel.
TEST(SharedImage, ReportsTheMouseInTwipsAndAClick) {
  QWidget forma;
  forma.resize(300, 200);
  auto* img = new ImagemClicavel(&forma);
  img->setGeometry(20, 10, 100, 80);
  forma.show();
  QList<Toque> apertos, movimentos, soltos;
  QObject::connect(img, &ImagemClicavel::mouseDown, [&](int b, int, double x, double y) {
    apertos << Toque{b, x, y};
  });
  QObject::connect(img, &ImagemClicavel::mouseMove, [&](int b, int, double x, double y) {
    movimentos << Toque{b, x, y};
  });
  QObject::connect(img, &ImagemClicavel::mouseUp, [&](int b, int, double x, double y) {
    soltos << Toque{b, x, y};
  });
  QSignalSpy cliques(img, &ImagemClicavel::clicked);

  // A move with no button held reports button 0, and 4 pixels across becomes 60 twips.
  QMouseEvent antes(QEvent::MouseMove, QPointF(4, 6), img->mapToGlobal(QPointF(4, 6)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(img, &antes);
  ASSERT_EQ(movimentos.size(), 1);
  EXPECT_EQ(movimentos[0].botao, 0);
  EXPECT_DOUBLE_EQ(movimentos[0].x, 60);
  // A press at (10, 20) is reported as (150, 300): each pixel coordinate is multiplied by 15.
  QTest::mousePress(img, Qt::LeftButton, {}, QPoint(10, 20));
  QTest::mouseRelease(img, Qt::LeftButton, {}, QPoint(10, 20));
  ASSERT_EQ(apertos.size(), 1);
  EXPECT_EQ(apertos[0].botao, BotaoEsquerdo);
  EXPECT_DOUBLE_EQ(apertos[0].x, 150);
  EXPECT_DOUBLE_EQ(apertos[0].y, 300);
  // The press came with the move that brought the pointer there.
  ASSERT_GE(movimentos.size(), 2);
  EXPECT_DOUBLE_EQ(movimentos.back().x, 150);
  EXPECT_DOUBLE_EQ(movimentos.back().y, 300);
  EXPECT_EQ(soltos.size(), 1);
  EXPECT_EQ(cliques.count(), 1);

  // A release outside is no click; a hidden image hears nothing.
  QTest::mousePress(img, Qt::RightButton, {}, QPoint(10, 20));
  QTest::mouseRelease(img, Qt::RightButton, {}, QPoint(200, 20));
  EXPECT_EQ(apertos.back().botao, BotaoDireito);
  EXPECT_EQ(cliques.count(), 1);
  // Once hidden, the image drops the move below, so the list of moves keeps its size.
  img->hide();
  const qsizetype quantos = movimentos.size();
  QMouseEvent m(QEvent::MouseMove, QPointF(30, 30), QPointF(30, 30), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QCoreApplication::sendEvent(img, &m);
  EXPECT_EQ(movimentos.size(), quantos);
}

// Without stretching, fitToPicture resizes the image to the picture's 40 by 30; with stretching,
// it leaves the 5 by 5 size as it was.
TEST(SharedImage, AnUnstretchedImageTakesItsPicturesSize) {
  ImagemClicavel img;
  img.resize(10, 10);
  img.setStretch(false);
  QPixmap p(40, 30);
  p.fill(Qt::red);
  img.setPixmap(p);
  img.fitToPicture();
  EXPECT_EQ(img.size(), QSize(40, 30));
  img.setStretch(true);
  img.resize(5, 5);
  img.fitToPicture();
  EXPECT_EQ(img.size(), QSize(5, 5));
}

// A wide picture in a square image: stretched, it fills the square; keeping
// its proportions, it spans the width at its own height, centred, enabled or
// not, and the bands above and below show the background.
TEST(SharedImage, AStretchedPictureKeepsItsProportionsWhenAsked) {
  // The picture is 200 by 100 in a 100 by 100 image, so keeping proportions gives a 100 by 50 band
  // at rows 25 to 75; rows 5 and 95 lie outside that band, while (2, 30) and (97, 70) lie inside
  // it.
  QPixmap p(200, 100);
  p.fill(Qt::red);
  const auto vermelho = [](const QImage& q, int x, int y) { return q.pixelColor(x, y) == QColor(Qt::red); };
  for (const bool habilitada : {true, false}) {
    ImagemClicavel img;
    img.setAutoFillBackground(true);
    img.setPalette(QPalette(Qt::white));
    img.resize(100, 100);
    img.setStretch(true);
    img.setPixmap(p);
    img.setEnabled(habilitada);
    const QImage esticada = img.grab().toImage();
    EXPECT_TRUE(vermelho(esticada, 50, 5) && vermelho(esticada, 50, 95)) << habilitada;
    img.setKeepAspect(true);
    const QImage proporcional = img.grab().toImage();
    EXPECT_FALSE(vermelho(proporcional, 50, 5)) << habilitada;
    EXPECT_FALSE(vermelho(proporcional, 50, 95)) << habilitada;
    EXPECT_TRUE(vermelho(proporcional, 2, 30) && vermelho(proporcional, 97, 70)) << habilitada;
  }
}

// The surface covers the whole form but is created hidden. A widget created after it lies in front
// until comeca shows the surface and raises it, which is why childAt then finds the surface.
TEST(CarryingSurface, LiesInFrontAndHearsMovesOfThePressThatPickedUp) {
  QWidget forma;
  forma.resize(400, 300);
  auto* peca = new ImagemClicavel(&forma);
  peca->setGeometry(100, 100, 50, 50);
  auto* base = new SuperficieCarga(&forma);
  base->setGeometry(0, 0, 400, 300);
  auto* depois = new ImagemClicavel(&forma);  // made later: in front until the carry starts
  depois->setGeometry(0, 0, 400, 300);
  forma.show();
  EXPECT_FALSE(base->isVisible());
  QList<Toque> movimentos;
  QObject::connect(base, &SuperficieCarga::mouseMove, [&](int b, int, double x, double y) {
    movimentos << Toque{b, x, y};
  });

  base->comeca();
  EXPECT_TRUE(base->carregando());
  EXPECT_EQ(forma.childAt(200, 200), base);
  // A move on the picked piece while its button is still held.
  QMouseEvent m(QEvent::MouseMove, QPointF(10, 20), peca->mapToGlobal(QPointF(10, 20)), Qt::NoButton,
                Qt::LeftButton, Qt::NoModifier);
  // The move reaches the piece with the left button held, and the surface reports it in form
  // twips: the piece's origin (100, 100) plus (10, 20) gives (110, 120), times 15.
  QCoreApplication::sendEvent(peca, &m);
  ASSERT_EQ(movimentos.size(), 1);
  EXPECT_DOUBLE_EQ(movimentos[0].x, 110 * 15);
  EXPECT_DOUBLE_EQ(movimentos[0].y, 120 * 15);
  // With no button held a move belongs to the control under the pointer.
  QMouseEvent solto(QEvent::MouseMove, QPointF(11, 20), peca->mapToGlobal(QPointF(11, 20)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(peca, &solto);
  EXPECT_EQ(movimentos.size(), 1);
  base->termina();
  EXPECT_FALSE(base->isVisible());
  // After termina the surface is hidden, and even a move with the button held is no longer
  // reported.
  QCoreApplication::sendEvent(peca, &m);
  EXPECT_EQ(movimentos.size(), 1);
}

// Indexes run from 0, so ensure(54) makes 55 widgets; repeating it, or asking for a smaller bound,
// makes none, and the count of children proves no extra widgets were made.
TEST(ControlArrays, AreMadeOncePerForm) {
  QWidget forma;
  ControlArray<QWidget> casas;
  int feitas = 0;
  const auto faz = [&](int) {
    ++feitas;
    return new QWidget(&forma);
  };
  casas.ensure(54, faz);
  casas.ensure(54, faz);
  casas.ensure(10, faz);
  EXPECT_EQ(casas.size(), 55);
  EXPECT_EQ(feitas, 55);
  EXPECT_EQ(forma.findChildren<QWidget*>().size(), 55);
  // Any index outside 0..54, above or below, yields nullptr rather than failing.
  EXPECT_EQ(casas.value(55), nullptr);
  EXPECT_EQ(casas.value(-1), nullptr);
}

// The box is 2055 twips wide and each case gives a margin and a floor. A result must fit within
// the width minus the margin, or else be no larger than the floor.
TEST(FontFitting, StepsDownToTheLargestSizeThatFitsOrToTheFloor) {
  QFont arial(QStringLiteral("Arial"));
  arial.setBold(true);
  const double caixa = 2055;
  struct Case {
    const char* texto;
    double margem, piso;
  };
  const Case cases[] = {{"um", 100, 8},
                        {"paralelepípedo", 100, 8},
                        {"otorrinolaringologista", 100, 8},
                        {"otorrinolaringologista e mais palavras", 100, 8},
                        {"otorrinolaringologista e mais palavras", 50, 8.5}};
  for (const Case& c : cases) {
    const QString texto = QString::fromUtf8(c.texto);
    const double t = fitFontSize(texto, arial, caixa, c.margem, c.piso);
    QFont f = arial;
    f.setPointSizeF(t);
    const bool cabe = textWidthTwips(texto, f) <= caixa - c.margem;
    EXPECT_TRUE(cabe || t <= c.piso) << c.texto;
    // The result may drop below the floor, but by less than one point.
    EXPECT_GT(t, c.piso - 1) << c.texto;
    // Below 18, a size one point larger must overflow, so the result is the largest whole-point
    // step that fits.
    if (t < 18) {
      f.setPointSizeF(t + 1);
      EXPECT_GT(textWidthTwips(texto, f), caixa - c.margem) << c.texto;  // one point more would not fit
    }
  }
  // A short word gets 18, the top size. Two hundred W characters never fit, so the result is 8
  // even with a floor of 8.5, which the check against piso minus 1 above allows.
  EXPECT_DOUBLE_EQ(fitFontSize(QStringLiteral("um"), arial, caixa, 100, 8), 18);
  EXPECT_DOUBLE_EQ(fitFontSize(QString(200, QLatin1Char('W')), arial, caixa, 100, 8), 8);
  EXPECT_DOUBLE_EQ(fitFontSize(QString(200, QLatin1Char('W')), arial, caixa, 50, 8.5), 8);
}

TEST(LinesAndShapes, LetClicksThroughToWhatLiesUnder) {
  QWidget forma;
  forma.resize(400, 300);
  auto* img = new ImagemClicavel(&forma);
  img->setGeometry(0, 0, 400, 300);
  auto* linha = new Linha(&forma);
  // The line's twips ends lie across the image at 100 pixels down. The circle's twips geometry
  // covers pixels 200 to 300 across and 50 to 150 down, so both points probed lie on the line, and
  // (250, 100) is also the circle's centre.
  linha->setPontos(0, 1500, 6000, 1500);  // across the image at y = 100 pixels
  auto* forma2 = new Forma(&forma);
  forma2->Shape = Forma::Circulo;
  setTwipsGeometry(forma2, 3000, 750, 1500, 1500);
  forma.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&forma));
  EXPECT_EQ(forma.childAt(200, 100), img);
  EXPECT_EQ(forma.childAt(250, 100), img);
  QSignalSpy cliques(img, &ImagemClicavel::clicked);
  // The click goes through the window at the real pointer position, so it also proves that neither
  // the line nor the circle swallows it.
  QTest::mouseClick(forma.windowHandle(), Qt::LeftButton, {}, QPoint(200, 100));
  EXPECT_EQ(cliques.count(), 1);
  // The line is drawn where its ends say.
  const QImage quadro = forma.grab().toImage();
  // The pixel under the line is black, so the line is drawn even though it takes no mouse input.
  EXPECT_EQ(quadro.pixelColor(200, 100), QColor(Qt::black));
  EXPECT_EQ(linha->X2(), 6000);
}

}  // namespace
}  // namespace tavelo::player
