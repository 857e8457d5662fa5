// The memory and counting forms on a virtual X display, played as a pupil
// does with xdotool's keys and clicks on the player's window: a model's name
// typed and checked with Enter, and balls carried into the box before Enter
// accepts the count shown; each lesson's answers checked in the hub's
// next-lesson message, and a picture of each form kept in the build's
// artefacts (artefacts/e2e).
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "e2e/player_on_screen.h"
#include "player/activities/licoes_memoria_contagem.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

// Figures drawn for the lessons, written as PNG files named by their full path
// (the folder's name has no "-", which would cut a figure text).
class Figuras {
 public:
  Figuras() : dir_(QDir::tempPath() + QStringLiteral("/figurasXXXXXX")) {}
  QString operator()(const QString& nome) const {
    const QString arquivo = dir_.filePath(nome + QStringLiteral(".png"));
    if (QFile::exists(arquivo)) return arquivo;
    const bool fundo = nome == QLatin1String("mesa") || nome == QLatin1String("caixa");
    QImage img(fundo ? QSize(600, 300) : QSize(160, 120), QImage::Format_RGB32);
    img.fill(nome == QLatin1String("caixa") ? QColor(240, 215, 170) : QColor(Qt::white));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (!fundo) {
      p.setBrush(QColor::fromHsv(int(qHash(nome) % 360), 170, 230));
      p.drawEllipse(QRect(20, 10, 120, 100));
      p.drawText(img.rect(), Qt::AlignCenter, nome);
    }
    p.end();
    img.save(arquivo, "PNG");
    return arquivo;
  }

 private:
  QTemporaryDir dir_;
};

class MemoryCountingOnScreen : public PlayerOnScreen {
 protected:
  // The player, writing marks or not.
  bool startPlayer(bool marcando) {
    return PlayerOnScreen::startPlayer(
        marcando ? QStringList{QStringLiteral("/AM:") + box_.path(QStringLiteral("aula.mar"))}
                 : QStringList{});
  }
  static int cores(const QString& arquivo) { return colourCount(QImage(arquivo)); }

  Figuras figuras_;
};

TEST_F(MemoryCountingOnScreen, AModelsNameTypedAndCheckedWithEnter) {
  if (skipped_) return;
  ASSERT_TRUE(startPlayer(false));
  // One item: its name right ends the lesson.
  const QString w = lesson(licaoMemoria({QStringLiteral("CAS*")}, 2, 1, std::cref(figuras_)),
                           QStringLiteral("Jogo da memória"));
  ASSERT_FALSE(w.isEmpty());
  xdo_.focus(w);
  andWait([&] { xdo_.type(w, QStringLiteral("cazinha")); }, "the name was not typed");
  andWait([&] { xdo_.key(w, {QStringLiteral("Return")}); }, "the wrong name was not judged");
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0);
  andWait(
      [&] {
        xdo_.key(w, {QStringLiteral("Escape")});  // clears the box
        xdo_.type(w, QStringLiteral("casinha"));
      },
      "the name was not typed again");
  EXPECT_GT(cores(saveScreenshot(x_.display(), QStringLiteral("memoria"), w)), 8);
  xdo_.key(w, {QStringLiteral("Return")});
  ASSERT_TRUE(hub_.waitFor(MSG_PROXIMA, 1, 15000));
  const QString resultado = hub_.texts(MSG_PROXIMA).front();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,E;\\d+,A;;;")).match(resultado).hasMatch())
      << resultado.toStdString();
}

TEST_F(MemoryCountingOnScreen, BallsCarriedIntoTheBoxAndTheCountAcceptedWithEnter) {
  if (skipped_) return;
  // In a marking run the typed count completes the row and the lesson moves on.
  ASSERT_TRUE(startPlayer(true));
  const QString w =
      lesson(licaoContagem(2, 2, 2, QStringLiteral("2"), std::cref(figuras_)), QStringLiteral("Contagem"));
  ASSERT_FALSE(w.isEmpty());
  // Stacked layout: picture 1 at 480, 4140; its grid's first cells one above
  // the other; the box at 480, 60 (10785 x 2985).
  const double figuraX = 480 + 250 + 1695 / 2.0;
  const double figuraY[] = {4140 + 250 + 1215 / 2.0, 4140 + 250 + 1215 + 250 + 1215 / 2.0};
  for (int k = 0; k < 2; ++k) {
    andWait(
        [&] {
          click(w, figuraX, figuraY[k]);
          click(w, 3000 + 2500 * k, 1500);
        },
        "the ball was not carried");
  }
  EXPECT_GT(cores(saveScreenshot(x_.display(), QStringLiteral("contagem"), w)), 8);
  const QString resultado = keyUntilNextLesson(w, QStringLiteral("Return"));
  // The box complete, then the count: two right answers and no wrong one.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,A;\\d+,A;;;")).match(resultado).hasMatch())
      << resultado.toStdString();
}

// Mode 7 by kind: the box asks for two balls; two balls and a star carried
// into it make the check mark wrong; the star taken back out, the check mark
// is right and ends the lesson.
TEST_F(MemoryCountingOnScreen, ModeSevenChecksTheBoxKindByKind) {
  if (skipped_) return;
  ASSERT_TRUE(startPlayer(false));
  lesson::Aula a = licaoBase(4, 13, 2, 7);
  a.Pecas(1, 1).Texto = QStringLiteral("Bolas");
  a.Pecas(1, 1).Figura = figuras_(QStringLiteral("mesa"));
  a.Pecas(1, 2).Figura = figuras_(QStringLiteral("caixa"));
  a.Pecas(1, 3).Texto = QStringLiteral("1 Ponha duas bolas na caixa");
  a.Pecas(2, 1).Figura = figuras_(QStringLiteral("bola"));
  a.Pecas(2, 1).Texto = QStringLiteral("2");
  a.Pecas(2, 2).Figura = figuras_(QStringLiteral("estrela"));
  a.Pecas(2, 2).Texto = QStringLiteral("1");
  a.Pecas(4, 1).Figura = figuras_(QStringLiteral("bola"));
  a.Pecas(4, 1).Texto = QStringLiteral("2");
  const QString w = lesson(a.Monta_TextoAula() + QStringLiteral("<TA>CONTAR"), QStringLiteral("Contagem"));
  ASSERT_FALSE(w.isEmpty());
  // Picture 1's grid (480, 4140): the balls one above the other in its first
  // column, the star at the top of the second; the box at 480, 60.
  const double coluna[] = {480 + 250 + 1695 / 2.0, 480 + 250 + 1945 + 1695 / 2.0};
  const double linha[] = {4140 + 250 + 1215 / 2.0, 4140 + 250 + 1465 + 1215 / 2.0};
  const QPointF figura[] = {{coluna[0], linha[0]}, {coluna[0], linha[1]}, {coluna[1], linha[0]}};
  for (int k = 0; k < 3; ++k) {
    andWait(
        [&] {
          click(w, figura[k].x(), figura[k].y());
          click(w, 2000 + 3000 * k, 1500);
        },
        "the figure was not carried");
  }
  saveScreenshot(x_.display(), QStringLiteral("contagem_modo7_com_estrela"), w);
  const QPointF marca(9000 + 1035 / 2.0, 3180 + 855 / 2.0);
  andWait([&] { click(w, marca.x(), marca.y()); }, "the check mark was not judged");
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0) << "two balls and a star taken for two balls";
  // The star back to picture 1: it goes home, no answer.
  andWait(
      [&] {
        click(w, 2000 + 3000 * 2, 1500);
        click(w, 8000, 5500);
      },
      "the star was not taken back");
  saveScreenshot(x_.display(), QStringLiteral("contagem_modo7_duas_bolas"), w);
  const int antes = hub_.count(MSG_PROXIMA);
  click(w, marca.x(), marca.y());
  const QString resultado = nextLessonAsked(antes);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,E;\\d+,A;;;")).match(resultado).hasMatch())
      << resultado.toStdString();
}

}  // namespace
}  // namespace tavelo::test
