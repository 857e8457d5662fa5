// Screenshots of the player's control panel on a virtual X display, kept in the
// build tree (artefacts/e2e) for people to look at: the panel at a lesson start
// and with player 1's reward row filled. The test checks that the pictures are
// the panel's and that the reward row really filled.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QStandardPaths>

#include "support/require.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"

namespace tavelo {
namespace {

using test::VirtualDisplay;

// What the screenshot program says of the panel it grabbed.
struct Geometria {
  QSize painel;
  QRect visivel;             // the pictured part of the panel, panel pixels
  QList<QRect> recompensas;  // the row's five images, picture pixels
  QColor figura;
};

Geometria leGeometria(const QString& saida) {
  Geometria g;
  for (const QString& linha : saida.split('\n', Qt::SkipEmptyParts)) {
    const QStringList c = linha.split(' ', Qt::SkipEmptyParts);
    if (c.value(0) == "painel" && c.size() == 3) g.painel = QSize(c[1].toInt(), c[2].toInt());
    if (c.value(0) == "visivel" && c.size() == 5)
      g.visivel = QRect(c[1].toInt(), c[2].toInt(), c[3].toInt(), c[4].toInt());
    if (c.value(0) == "recompensa" && c.size() == 6)
      g.recompensas.append(QRect(c[2].toInt(), c[3].toInt(), c[4].toInt(), c[5].toInt()));
    if (c.value(0) == "figura" && c.size() == 2) g.figura = QColor(c[1]);
  }
  return g;
}

// The share of an area's pixels close to a colour.
double parteDaCor(const QImage& img, const QRect& area, const QColor& cor) {
  const QRect r = area & img.rect();
  if (r.isEmpty()) return 0;
  int perto = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor p = img.pixelColor(x, y);
      if (std::abs(p.red() - cor.red()) + std::abs(p.green() - cor.green()) +
              std::abs(p.blue() - cor.blue()) <
          30)
        ++perto;
    }
  }
  return double(perto) / (r.width() * r.height());
}

int cores(const QImage& img) {
  QSet<QRgb> vistas;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) vistas.insert(img.pixel(x, y));
  return static_cast<int>(vistas.size());
}

TEST(Screenshots, ControlPanelAndAFilledRewardRow) {
  if (!test::requireOrSkip({"Xvfb"})) return;
  VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";

  const QString testes = qEnvironmentVariable("TAVELO_TEST_BIN_DIR");
  const QString pasta = test::artefactsFolder("e2e");
  ASSERT_TRUE(QDir(pasta).exists());
  QFile::remove(pasta + "/painel.png");
  QFile::remove(pasta + "/recompensas.png");

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  env.insert("DISPLAY", x.display());
  QProcess fotos;
  fotos.setProcessEnvironment(env);
  fotos.setProcessChannelMode(QProcess::SeparateChannels);
  fotos.start(testes + "/tavelo_panel_shots", {pasta});
  ASSERT_TRUE(fotos.waitForStarted()) << "the screenshot program did not start";
  ASSERT_TRUE(fotos.waitForFinished(90000)) << "the screenshot program did not end";
  const QString erros = QString::fromUtf8(fotos.readAllStandardError());
  ASSERT_EQ(fotos.exitStatus(), QProcess::NormalExit) << erros.toStdString();
  ASSERT_EQ(fotos.exitCode(), 0) << erros.toStdString();

  const Geometria g = leGeometria(QString::fromUtf8(fotos.readAllStandardOutput()));
  ASSERT_TRUE(g.painel.isValid());
  // The panel stands a couple of pixels above the screen's top: the pictures
  // hold its whole width and all but those rows.
  EXPECT_EQ(g.visivel.width(), g.painel.width());
  EXPECT_GE(g.visivel.height(), g.painel.height() - 4);
  ASSERT_EQ(g.recompensas.size(), 5);
  ASSERT_TRUE(g.figura.isValid());

  const QImage painel(pasta + "/painel.png");
  const QImage recompensas(pasta + "/recompensas.png");
  ASSERT_FALSE(painel.isNull());
  ASSERT_FALSE(recompensas.isNull());
  EXPECT_EQ(painel.size(), g.visivel.size());
  EXPECT_EQ(recompensas.size(), g.visivel.size());
  // Buttons, labels and frames drawn, not an empty window.
  EXPECT_GT(cores(painel), 4);
  EXPECT_NE(painel, recompensas);

  // Every image of the row shows the reward figure afterwards and none before.
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_LT(parteDaCor(painel, g.recompensas[k], g.figura), 0.05);
    EXPECT_GT(parteDaCor(recompensas, g.recompensas[k], g.figura), 0.3);
  }
  // Outside the row the panel did not change.
  QImage fora1 = painel.convertToFormat(QImage::Format_RGB32);
  QImage fora2 = recompensas.convertToFormat(QImage::Format_RGB32);
  QRect linha;
  for (const QRect& r : g.recompensas) linha |= r;
  for (QImage* img : {&fora1, &fora2}) {
    for (int y = linha.top(); y <= linha.bottom(); ++y)
      for (int xx = linha.left(); xx <= linha.right(); ++xx)
        if (img->rect().contains(xx, y)) img->setPixel(xx, y, 0);
  }
  EXPECT_EQ(fora1, fora2);
}

}  // namespace
}  // namespace tavelo
