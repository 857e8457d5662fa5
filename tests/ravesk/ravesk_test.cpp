// The outline tool on the offscreen platform: clicks on the background become
// points in lesson percent (y from the bottom) at any size of the window, the
// last point is taken back, a click on the first point closes and answers, and
// Cancel answers nothing.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "common/util/region.h"
#include "ravesk/f_ravesk.h"

namespace tavelo::ravesk {
namespace {

// The points of an outline text.
QList<QPointF> pontos(const QString& contorno) {
  QList<QPointF> r;
  for (const QString& p : contorno.split(QLatin1Char('&'), Qt::SkipEmptyParts))
    r << QPointF(p.section(QLatin1Char('/'), 0, 0).toDouble(), p.section(QLatin1Char('/'), 1, 1).toDouble());
  return r;
}

// The outline holds these points, each within the width of a screen pixel.
void esperaPontos(const QString& contorno, const QList<QPointF>& esperados) {
  const QList<QPointF> lidos = pontos(contorno);
  ASSERT_EQ(lidos.size(), esperados.size()) << contorno.toStdString();
  for (qsizetype i = 0; i < lidos.size(); ++i) {
    EXPECT_NEAR(lidos[i].x(), esperados[i].x(), 0.6) << contorno.toStdString();
    EXPECT_NEAR(lidos[i].y(), esperados[i].y(), 0.6) << contorno.toStdString();
  }
}

QImage fundo() {
  QImage img(200, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

class RaveskJanela : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f_));
  }
  // A click at a pixel of the picture, wherever the picture is shown.
  void clica(double x, double y, Qt::MouseButton botao = Qt::LeftButton) {
    QTest::mouseClick(f_.Area, botao, {}, f_.Area->naTela(QPointF(x, y)).toPoint());
  }
  F_Ravesk f_{fundo()};
  QSignalSpy respostas_{&f_, &F_Ravesk::respondido};
  QSignalSpy cancelados_{&f_, &F_Ravesk::cancelado};
};

TEST_F(RaveskJanela, ClicksOnThePictureBecomePointsInLessonPercentAndACloseClickAnswers) {
  clica(20, 10);
  clica(100, 10);
  clica(100, 80);
  clica(20, 80);
  EXPECT_TRUE(respostas_.isEmpty());
  EXPECT_EQ(f_.LblPontos->text(), QStringLiteral("4 pontos"));
  clica(21, 11);  // on the first point: closes
  ASSERT_EQ(respostas_.size(), 1);
  const QString contorno = respostas_[0][0].toString();
  esperaPontos(contorno, {{10, 90}, {50, 90}, {50, 20}, {10, 20}, {10, 90}});
  EXPECT_EQ(contorno.section(QLatin1Char('&'), 0, 0), contorno.section(QLatin1Char('&'), -1));
  // The suite reads it as the region the author drew.
  EXPECT_TRUE(pointInRegion(contorno, 30, 50));
  EXPECT_FALSE(pointInRegion(contorno, 60, 50));
}

TEST_F(RaveskJanela, TheWindowsSizeDoesNotChangeThePercentages) {
  f_.resize(900, 700);
  QTest::qWait(0);  // the layout gives the area its new size
  ASSERT_GT(f_.Area->width(), 400);
  clica(50, 25);
  clica(150, 75);
  QTest::keyClick(&f_, Qt::Key_Return);  // an open path, as it stands
  ASSERT_EQ(respostas_.size(), 1);
  esperaPontos(respostas_[0][0].toString(), {{25, 75}, {75, 25}});
}

TEST_F(RaveskJanela, UndoByTheRightButtonOrBackspaceTakesTheLastPointBack) {
  clica(20, 10);
  clica(100, 10);
  clica(150, 50);
  clica(0, 0, Qt::RightButton);
  esperaPontos(f_.resposta(), {{10, 90}, {50, 90}});
  QTest::keyClick(&f_, Qt::Key_Backspace);
  QTest::mouseClick(f_.CmdDesfaz, Qt::LeftButton);
  EXPECT_EQ(f_.resposta(), QString());
  EXPECT_FALSE(f_.CmdDesfaz->isEnabled());
  // With fewer than three points the first one is a point like any other.
  clica(20, 10);
  clica(100, 10);
  clica(20, 10);
  EXPECT_TRUE(respostas_.isEmpty());
  esperaPontos(f_.resposta(), {{10, 90}, {50, 90}, {10, 90}});
}

TEST_F(RaveskJanela, AClickBesideThePictureTakesItsEdge) {
  f_.resize(900, 300);  // a wide window: the picture has margins left and right
  QTest::qWait(0);
  ASSERT_GT(f_.Area->naTela(QPointF(0, 0)).x(), 5);
  QTest::mouseClick(f_.Area, Qt::LeftButton, {}, QPoint(1, f_.Area->height() / 2));
  QTest::mouseClick(f_.Area, Qt::LeftButton, {}, QPoint(f_.Area->width() - 1, f_.Area->height() / 2));
  QTest::mouseClick(f_.CmdPronto, Qt::LeftButton);
  ASSERT_EQ(respostas_.size(), 1);
  esperaPontos(respostas_[0][0].toString(), {{0, 50}, {100, 50}});
}

TEST_F(RaveskJanela, CancelAnswersNothingOnceAndNothingAfterIt) {
  clica(20, 10);
  QTest::keyClick(&f_, Qt::Key_Escape);
  f_.close();
  QTest::mouseClick(f_.CmdPronto, Qt::LeftButton);
  EXPECT_EQ(cancelados_.size(), 1);
  EXPECT_TRUE(respostas_.isEmpty());
}

TEST(RaveskFundo, APictureThatCannotBeReadGivesABlankFieldToDrawOn) {
  QTemporaryDir dir;
  QFile texto(dir.filePath("fundo.gif"));
  ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
  texto.write("not a picture");
  texto.close();
  for (const QString& caminho : {QString(), dir.filePath("nenhum.gif"), texto.fileName()}) {
    const QImage img = figuraDeFundo(caminho);
    EXPECT_EQ(img.size(), QSize(640, 480)) << caminho.toStdString();
  }
  QImage gif(30, 20, QImage::Format_RGB32);
  gif.fill(Qt::red);
  ASSERT_TRUE(gif.save(dir.filePath("Campo.png"), "PNG"));
  // The callers name the file as the suite writes paths; letter case is not looked at.
  EXPECT_EQ(figuraDeFundo(dir.path() + "\\campo.PNG").size(), QSize(30, 20));
}

}  // namespace
}  // namespace tavelo::ravesk
