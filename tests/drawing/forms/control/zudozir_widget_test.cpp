// The drawing control rendered offscreen: what a fixture lesson looks like,
// and pointer input turned into drawing units. The rendered image is kept
// under the build's tests/artefacts/drawing for people to look at.
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "drawing/forms/control/zudozir.h"
#include "tests/drawing/objetos_fixture.h"

namespace tavelo::test {
namespace {

using namespace drawing;

// The control is built on the fixture's objects, so every change to them shows up in the next
// render and in the pointer results.
class ZudozirTeste : public ObjetosTeste {
 protected:
  ZudozirTeste() : controle(objetos) {
    // The expected numbers below depend on this 400×300 size. A press at (200,150) gives 499.5 and
    // a move to x 100 gives 249.75, which fits 200·999/400 and 100·999/400.
    controle.resize(400, 300);
    controle.show();
  }
  // Positions are given in drawing units and mapped through paraTela, so the checks stay right
  // whatever the scale is. toPoint rounds to the nearest pixel.
  QColor pixel(const QImage& img, double x, double y) const {
    const QPointF p = controle.paraTela(x, y);
    return img.pixelColor(p.toPoint());
  }
  Zudozir controle;
};

TEST_F(ZudozirTeste, AFixtureLessonRendersFillsLinesInContrastAndHidesTextsWithoutSize) {
  objetos.Muda_Cor_Fundo(0xFFFFFF);
  // Colours are read as 0xBBGGRR. So 0x0000FF is expected as QColor(255,0,0), and 0x00C000 below
  // as QColor(0,192,0).
  objetos.Inclui(tipo::Retangulo, 100, 100, 400, 500, 0x0000FF);  // red
  objetos.Inclui(tipo::Linha, 600, 100, 600, 900, 0xFFFFFF);      // white on white: drawn black
  objetos.Inclui(tipo::Circulo, 700, 100, 900, 500, 0x00C000);    // green, a circle of the smaller side
  objetos.TextoNovo = true;
  // This text has no ";size" part, unlike "Casa;18" below, and its band is expected to stay fully
  // white.
  objetos.Inclui(tipo::Texto, 100, 700, 500, 800, 0xC00000, QStringLiteral("Sem tamanho"));
  objetos.Inclui(tipo::Texto, 100, 850, 500, 950, 0xC00000, QStringLiteral("Casa;18"));
  const QImage img = controle.imagem();
  const QString pasta = qEnvironmentVariable("TAVELO_TEST_BIN_DIR") + QStringLiteral("/artefacts/drawing");
  ASSERT_TRUE(QDir().mkpath(pasta));
  EXPECT_TRUE(img.save(pasta + QStringLiteral("/licao_fixture.png")));

  EXPECT_EQ(img.size(), QSize(400, 300));
  // (250,300) lies inside the rectangle that spans 100..400 by 100..500.
  EXPECT_EQ(pixel(img, 250, 300), QColor(255, 0, 0));
  EXPECT_EQ(pixel(img, 50, 50), QColor(255, 255, 255));
  const QColor linha = pixel(img, 600, 500);
  // Lightness below 100 accepts any dark colour drawn in place of white on the white background,
  // not only pure black.
  EXPECT_LT(linha.lightness(), 100);
  // (800,300) is the centre of the 200×400 box. The circle uses the smaller side, so its radius is
  // 100 around that centre.
  EXPECT_EQ(pixel(img, 800, 300), QColor(0, 192, 0));
  // (720,120) is 180 units above the centre, which lies past the radius of 100, so the background
  // must show there.
  EXPECT_EQ(pixel(img, 720, 120), QColor(255, 255, 255));  // outside the circle, inside its rectangle
  // The hidden text leaves its band white; the sized one darkens some of its own.
  int escuros = 0, escurosOcultos = 0;
  // The loops sample every 2 units across and every 4 down, which gives 200×25 points in each
  // band. Anything with lightness below 200 counts as dark.
  for (int x = 100; x < 500; x += 2) {
    for (int y = 850; y < 950; y += 4) escuros += pixel(img, x, y).lightness() < 200;
    for (int y = 700; y < 800; y += 4) escurosOcultos += pixel(img, x, y).lightness() < 200;
  }
  EXPECT_GT(escuros, 10);
  EXPECT_EQ(escurosOcultos, 0);
}

TEST_F(ZudozirTeste, PressesAndMovesComeInDrawingUnitsAndHandlesRaiseTheirOwnEvent) {
  QSignalSpy desce(&controle, &Zudozir::MouseDown);
  QSignalSpy move(&controle, &Zudozir::MouseMove);
  QSignalSpy alca(&controle, &Zudozir::ClickSelecao);
  QTest::mouseClick(&controle, Qt::LeftButton, {}, QPoint(200, 150));
  ASSERT_EQ(desce.size(), 1);
  // The first argument of MouseDown is 1 for the left button, and arguments 2 and 3 are x and y in
  // drawing units.
  EXPECT_EQ(desce[0][0].toInt(), 1);
  EXPECT_NEAR(desce[0][2].toDouble(), 499.5, 0.01);
  EXPECT_NEAR(desce[0][3].toDouble(), 499.5, 0.01);
  // The press also records its x on the objects as XClicado.
  EXPECT_NEAR(objetos.XClicado, 499.5, 0.01);
  QTest::mouseMove(&controle, QPoint(100, 30));
  ASSERT_FALSE(move.isEmpty());
  EXPECT_NEAR(move.last()[2].toDouble(), 249.75, 0.01);

  objetos.Inclui(tipo::Retangulo, 100, 100, 300, 200, 0);
  objetos.Seleciona(1);
  const Alca& a = objetos.alca(2);
  const QPointF t = controle.paraTela(a.x, a.y);
  // The click lands 3 pixels off handle 2 of the selected rectangle. It raises ClickSelecao with
  // that handle's number, and MouseDown stays at one, so a press on a handle raises only its own
  // event.
  QTest::mouseClick(&controle, Qt::LeftButton, {}, (t + QPointF(3, 3)).toPoint());
  ASSERT_EQ(alca.size(), 1);
  EXPECT_EQ(alca[0][0].toInt(), 2);
  EXPECT_EQ(desce.size(), 1);
}

TEST_F(ZudozirTeste, TypingInTheBoxAndPressingOnTheDrawingAddsTheText) {
  objetos.Inclui(tipo::Texto, 450, 465, 550, 535, 0);
  auto* caixa = controle.findChild<QLineEdit*>(QStringLiteral("TxtEntrada"));
  ASSERT_NE(caixa, nullptr);
  ASSERT_TRUE(caixa->isVisible());
  QTest::keyClicks(caixa, QStringLiteral("Casa"));
  // The press at (20,20) is far from the text object. Even so, the typed text goes into that
  // object's box, as the checks on Xi, Yf and the single object show.
  QTest::mouseClick(&controle, Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_EQ(objetos.Tot_Objetos(), 1);
  EXPECT_EQ(legendaTexto(objetos.Detalhes(1)), QStringLiteral("Casa"));
  EXPECT_EQ(objetos.Xi(1), 450);
  EXPECT_EQ(objetos.Yf(1), 535);
  EXPECT_FALSE(caixa->isVisible());
}

}  // namespace
}  // namespace tavelo::test
