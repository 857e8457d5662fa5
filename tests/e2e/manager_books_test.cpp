// The real manager and the real book viewer on a virtual X display: the demo
// book script runs from its first book to the pupil's log row, the pupil's
// clicks given by xdotool, with pictures of a one-page screen, a two-page
// screen of 2 x 2 cells and the print preview kept as artefacts.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QWidget>

#include "books/core/layout.h"
#include "common/transport/mod_kestal.h"
#include "common/util/twips.h"
#include "common/util/window_registry.h"
#include "demo/instalacao.h"
#include "support/demo_install.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo {
namespace {

constexpr int kRoteiroLivro = 9021;
constexpr int kAluno = 9001;
constexpr int kClasse = 9001;

// The viewer's client area (reading mode) and its page area, in twips.
constexpr double kAlturaCliente = 8160;
constexpr double kTabEsquerda = 600;
constexpr double kTabTopo = 720;

int cores(const QImage& img) {
  QSet<QRgb> vistas;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2) vistas.insert(img.pixel(x, y));
  return static_cast<int>(vistas.size());
}

class LivroNoRoteiro : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::requireOrSkip(QStringList{QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) return;
    tela_ = std::make_unique<test::VirtualDisplay>();
    ASSERT_FALSE(tela_->display().isEmpty()) << "the virtual display did not start";
    x_ = std::make_unique<test::Xdo>(tela_->display());
    box_.setDisplay(tela_->display());
    box_.setEnv(QStringLiteral("TAVELO_SYSDIR"), box_.path(QStringLiteral("sistema")));
    box_.setEnv(QStringLiteral("TAVELO_DATA_DIR"), box_.path(QStringLiteral("dados")));
    QString erro;
    const QString bin = QFileInfo(test::programPath(QStringLiteral("kestal"))).path();
    ASSERT_TRUE(test::instalaDemo({box_.path(QStringLiteral("dados")), bin}, &cfg_, &erro))
        << erro.toStdString();
  }

  QString janela() { return x_->waitForWindow(QStringLiteral("^Vudero - Tavelo$"), 30000); }

  // Clicks the middle of a control of the client area, given in twips.
  void clica(const QString& w, double esquerda, double topo, double largura, double altura) {
    const int menu = x_->geometry(w).height() - pixels(kAlturaCliente);
    x_->run({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    x_->click(w, pixels(esquerda + largura / 2), menu + pixels(topo + altura / 2));
  }
  void proximaPagina(const QString& w) { clica(w, 7470, 7590, 495, 495); }

  // A picture of the window, kept as an artefact; checked to be a painted screen.
  // Taken once the window's picture has settled.
  void foto(const QString& w, const QString& nome) {
    EXPECT_FALSE(test::waitForStillPicture(tela_->display(), w).isNull())
        << nome.toStdString() << ": never settled";
    const QString arquivo = test::saveScreenshot(tela_->display(), nome, w);
    ASSERT_FALSE(arquivo.isEmpty()) << nome.toStdString();
    const QImage img(arquivo);
    EXPECT_GT(cores(img), 20) << nome.toStdString() << ": a screen with pictures";
  }

  QStringList linhasDoLog() {
    return manager::test::queryRows(
        box_.path(QStringLiteral("dados")) + QStringLiteral("/CADASTROS.MDB"),
        QStringLiteral(
            "SELECT LG_Aluno, LG_Classe, RO_Cod FROM LG_LogAulas WHERE LG_Aluno <> 9999 AND RO_Cod = %1")
            .arg(kRoteiroLivro));
  }

  test::PlayerSandbox box_;
  std::unique_ptr<test::VirtualDisplay> tela_;
  std::unique_ptr<test::Xdo> x_;
  QString cfg_;
};

TEST_F(LivroNoRoteiro, DemoBookScriptFromItsFirstBookToTheLogRow) {
  QProcess* gerenciador =
      box_.start(QStringLiteral("kestal"),
                 {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/ROT:%1").arg(kRoteiroLivro),
                  QStringLiteral("/ALU:%1").arg(kAluno), QStringLiteral("/CLASSE:%1").arg(kClasse)});
  ASSERT_TRUE(gerenciador);
  QString w = janela();
  ASSERT_FALSE(w.isEmpty()) << "the first book did not show";
  foto(w, QStringLiteral("vudero_uma_pagina"));

  // Page 3 is animated: its animation button lies beside the cell's figure.
  proximaPagina(w);
  proximaPagina(w);
  books::GridLayout g;
  g.tabWidth = 10575;
  g.tabHeight = 6795;
  g.buttonWidth = 375;
  g.buttonHeight = 375;
  const books::TwipsRect anima = books::gridLayout(g, 1, 1).front().animation;
  EXPECT_FALSE(
      test::actAndSettle(
          tela_->display(), w,
          [&] { clica(w, kTabEsquerda + anima.left, kTabTopo + anima.top, anima.width, anima.height); })
          .isNull())
      << "the animation did not play";
  foto(w, QStringLiteral("vudero_pagina_animada"));

  // Past the last page the manager sends the next book: two pages of 2 x 2.
  proximaPagina(w);
  proximaPagina(w);
  // The viewer hides, asks for the next lesson and shows the book it gets: no
  // single picture marks its end, so the screen is to stay the same for a second.
  EXPECT_FALSE(test::waitForStillPicture(tela_->display(), QString(), 1000, 30000).isNull());
  w = janela();
  ASSERT_FALSE(w.isEmpty()) << "the second book did not show";
  foto(w, QStringLiteral("vudero_duas_paginas"));

  clica(w, 3000, 105, 615, 495);  // Vizualiza
  foto(w, QStringLiteral("vudero_preview"));
  clica(w, 4440, 120, 615, 495);  // Fecha

  // The second screen, then past the script's last book: the row is written.
  proximaPagina(w);
  proximaPagina(w);
  ASSERT_TRUE(test::waitFor([&] { return !linhasDoLog().isEmpty(); }, 30000)) << "no log row was written";
  const QStringList campos = linhasDoLog().front().split('\t');
  ASSERT_EQ(campos.size(), 3);
  EXPECT_EQ(campos[0].toInt(), kAluno);
  EXPECT_EQ(campos[1].toInt(), kClasse);
  EXPECT_EQ(campos[2].toInt(), kRoteiroLivro);

  // Closing the manager ends the viewer too.
  QWidget remetente;
  remetente.setWindowTitle(QStringLiteral("Tavelo | teste"));
  const qint32 kestal = findWindow(caption::ScriptManager, 2);
  ASSERT_NE(kestal, 0);
  ModKestal::SendCopyData(kestal, ModKestal::handleOf(&remetente), MSG_FECHA, QString());
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(gerenciador, 60000));
  EXPECT_TRUE(test::waitFor([] { return findWindow(caption::BookViewer, 2) == 0; }, 60000));
}

}  // namespace
}  // namespace tavelo
