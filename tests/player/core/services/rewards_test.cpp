#include "player/forms/services/rewards.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "services_fixture.h"

namespace tavelo::player {
namespace {

// A panel with two rows of five reward images; reward figures reco1..reco3
// (11, 12, 13 px wide) and the punishment figure puni (14 px) in a listed folder.
class Rewards : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    qputenv("TAVELO_DRIVE_R", dir_.path().toUtf8());
    ASSERT_TRUE(test::writeFigures(
        dir_.path() + "/figs",
        {{"reco1", {11, 10}}, {"reco2", {12, 10}}, {"reco3", {13, 10}}, {"puni", {14, 10}}}));
    FeedbackSettings& cfg = s.nucleo->Cfg;
    cfg.Path_Figs = "R:\\figs";
    cfg.Lista_Reco = "reco1, reco2,reco3";
    cfg.Lista_Reco2 = "reco2";
    cfg.Lista_Puni = "puni";
    cfg.Anima_Reco = 1;
    painel_.setGeometry(300, 20, 260, 110);
    for (int k = 0; k < 5; ++k) {
      rec_[0][k] = new QLabel(&painel_);
      rec_[0][k]->setGeometry(10 + 48 * k, 10, 40, 40);
      rec_[1][k] = new QLabel(&painel_);
      rec_[1][k]->setGeometry(10 + 48 * k, 60, 40, 40);
    }
    painel_.show();
    s.ambiente.imagens = [this](int jogador, int k) { return rec_[jogador - 1][k]; };
  }
  void TearDown() override {
    qunsetenv("TAVELO_DRIVE_R");
    s.servicos.setAnimObserver({});
  }
  // The width of the picture on image k of a row (0: empty).
  int largura(int jogador, int k) const { return rec_[jogador - 1][k]->pixmap().width(); }

  QTemporaryDir dir_;
  test::TestServices s;
  QWidget painel_;
  QLabel* rec_[2][5];
};

TEST_F(Rewards, RewardsFillTheRowFromTheRightAndPunishmentsTakeThemBack) {
  int voos = 0;
  s.servicos.setAnimObserver([&](const QRect&, int) {
    // The pupil clicks the flying punishment at once.
    if (voos++ == 0) QTest::mouseClick(s.servicos.currentAnim()->PP, Qt::LeftButton);
  });
  // Max_Reco 3: the answer routines use images 5 - 3 + count.
  for (int i = 0; i < 3; ++i) s.servicos.Mostra_Recompensa(5 - 3 + i, false);
  EXPECT_EQ(voos, 0);  // without sound nothing flies
  EXPECT_EQ((QList<int>{largura(1, 0), largura(1, 1), largura(1, 2), largura(1, 3), largura(1, 4)}),
            (QList<int>{0, 0, 11, 11, 11}));

  s.servicos.Mostra_Punicao(5 - 3 + 2);
  EXPECT_EQ(voos, 1);
  EXPECT_EQ(largura(1, 4), 0);
  EXPECT_EQ(largura(1, 3), 11);

  // Player 2 draws on its own row with its own figure.
  s.nucleo->Jogador = 2;
  s.servicos.Mostra_Recompensa(4, false);
  EXPECT_EQ(largura(2, 4), 12);
  EXPECT_EQ(largura(1, 4), 0);
  s.nucleo->Cfg.Anima_Reco = 0;
  s.servicos.Mostra_Recompensa(3, true);  // no flight with ANIMA at 0 either
  EXPECT_EQ(voos, 1);
  EXPECT_EQ(largura(2, 3), 12);
}

TEST_F(Rewards, AFlightTakesThirtyStepsToItsImageCyclingTheFrames) {
  struct Quadro {
    QRect janela;
    int q;
    int figura;
  };
  QList<Quadro> quadros;
  s.servicos.setAnimObserver([&](const QRect& janela, int q) {
    quadros.append({janela, q, s.servicos.currentAnim()->PP->pixmap().width()});
  });
  s.servicos.Mostra_Recompensa(4, true);
  ASSERT_EQ(quadros.size(), 30);
  EXPECT_EQ(quadros.first().q, 1);
  EXPECT_EQ(quadros.last().q, 30);
  // Frame (q mod 3) + 1 of three figures: 2, 3, 1, 2 ...
  EXPECT_EQ((QList<int>{quadros[0].figura, quadros[1].figura, quadros[2].figura, quadros[3].figura}),
            (QList<int>{12, 13, 11, 12}));
  // From the left edge of the lesson on screen (the player's windows, never the
  // desktop), at most half of it square, to image 4 of player 1's row.
  const auto palco = [&] {
    QRect r;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != s.servicos.currentAnim() && w->isVisible() && w->width() > 1 && w->height() > 1)
        r = r.united(w->frameGeometry());
    return r.intersected(QGuiApplication::primaryScreen()->geometry());
  };
  const QRect licao = palco();
  EXPECT_TRUE(licao.contains(quadros.first().janela)) << "the flight starts on the lesson";
  EXPECT_EQ(quadros.first().janela.left(), licao.left());
  EXPECT_LE(quadros.first().janela.width(), std::min(400, licao.width() / 2 + 1));
  const QRect alvo(rec_[0][4]->mapToGlobal(QPoint(0, 0)), QSize(40, 40));
  const QRect ultimo = quadros.last().janela;
  EXPECT_LT((ultimo.topLeft() - alvo.topLeft()).manhattanLength(), 60);
  EXPECT_LT(ultimo.width(), 60);
  EXPECT_EQ(largura(1, 4), 11);

  // Player 2's reward comes from the right edge.
  quadros.clear();
  s.nucleo->Jogador = 2;
  s.servicos.setAnimObserver([&](const QRect& janela, int q) {
    quadros.append({janela, q, 0});
    QTest::keyClick(s.servicos.currentAnim(), Qt::Key_Space);  // a key ends it early
  });
  s.servicos.Mostra_Recompensa(0, true);
  ASSERT_EQ(quadros.size(), 1);
  EXPECT_TRUE(palco().contains(quadros.first().janela)) << "the flight starts on the lesson";
  EXPECT_EQ(quadros.first().janela.right(), palco().right());
  EXPECT_EQ(largura(2, 0), 12);
}

TEST_F(Rewards, FrameAnimationRunsUntilItsTimeOrAKey) {
  QList<int> quadros;
  // The lesson on screen: the panel alone here.
  const QRect licao = painel_.frameGeometry().intersected(QGuiApplication::primaryScreen()->geometry());
  s.servicos.setAnimObserver([&](const QRect& janela, int q) {
    // The frames cover the lesson, not the desktop around it; the figure
    // (11 x 10) keeps its proportions in the middle, the busy pointer shows.
    EXPECT_EQ(janela, licao);
    const QRect figura = s.servicos.currentAnim()->PP->geometry();
    EXPECT_NEAR(double(figura.width()) / figura.height(), q == 1 ? 1.1 : q == 2 ? 1.2 : 1.3, 0.05);
    EXPECT_LE(std::abs(figura.center().x() - janela.width() / 2), 1);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    quadros << q;
  });
  QElapsedTimer t;
  t.start();
  s.servicos.Anima_Quadros("reco1,reco2,reco3", 1);
  EXPECT_GE(t.elapsed(), 1000);
  EXPECT_GE(quadros.size(), 2);
  for (int q : quadros) EXPECT_TRUE(q >= 1 && q <= 3) << q;
  EXPECT_EQ(s.servicos.currentAnim(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy pointer stays after the frames";

  quadros.clear();
  s.servicos.setAnimObserver([&](const QRect&, int q) {
    quadros << q;
    if (quadros.size() == 5) QTest::keyClick(s.servicos.currentAnim(), Qt::Key_Escape);
  });
  s.servicos.Anima_Quadros("reco1,reco2", 0);
  EXPECT_EQ(quadros, (QList<int>{1, 2, 1, 2, 1}));

  // A negative time has passed before the first frame: no wait for a key.
  quadros.clear();
  s.servicos.setAnimObserver([&](const QRect&, int q) { quadros << q; });
  QTimer guarda;  // a key ends a wait that should not have begun
  guarda.setSingleShot(true);
  QObject::connect(&guarda, &QTimer::timeout, [this] {
    if (s.servicos.currentAnim()) QTest::keyClick(s.servicos.currentAnim(), Qt::Key_Escape);
  });
  guarda.start(5000);
  s.servicos.Anima_Quadros("reco1,reco2", -2);
  EXPECT_TRUE(quadros.isEmpty());
  EXPECT_EQ(s.servicos.currentAnim(), nullptr);
}

}  // namespace
}  // namespace tavelo::player
