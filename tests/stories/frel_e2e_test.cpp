// The real manager and the real story board on a virtual X display: the
// manager runs the demo script of stories, the pupil switches scanning on from
// "Opções", places the highlighted figure with the space bar alone and opens
// the deck's print preview with Ctrl+B. Screenshots of the board with the
// highlight and of the preview are kept as artefacts. "Sair" on the board
// leaves no program running.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "common/util/window_registry.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "support/demo_install.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"

namespace tavelo {
namespace {

using test::FakeHub;
using test::PlayerSandbox;
using test::VirtualDisplay;
using test::Xdo;

constexpr int kRoteiroHistorias = 9023;

// The rectangle of the board's cell c of a kind-2 story (four 375-unit cells
// a strip, a square of 62.5 units between them), inside the window: the board
// stands 60 twips below the menu bar, 10125 by 5775 twips for 2000 by 1000 units.
QRect celula(const QRect& janela, int c) {
  const int menu = janela.height() - pixels(8340);
  const double x = ((c - 1) % 4) * 437.5;
  const double y = ((c - 1) / 4) * 500;
  return QRect(pixels(x * 10125 / 2000), menu + pixels(60 + y * 5775 / 1000), pixels(375 * 10125 / 2000),
               pixels(375 * 5775 / 1000))
      .adjusted(2, 2, -2, -2);
}

// Whether the cell shows nothing but the board's white background.
bool vazia(const QImage& tela, const QRect& r) {
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (tela.pixelColor(x, y) != QColor(Qt::white)) return false;
    }
  }
  return true;
}

// The demo installed in the sandbox and the manager started on its script of
// stories for the demo's pupil; null (and the test failed) when either fails.
QProcess* comecaHistorias(PlayerSandbox& box) {
  QString cfg, erro;
  if (!test::instalaDemo({box.path("dados"), test::programPath("kestal").section('/', 0, -2)}, &cfg, &erro)) {
    ADD_FAILURE() << "the demo was not installed: " << erro.toStdString();
    return nullptr;
  }
  box.setEnv("TAVELO_SYSDIR", box.path("sistema"));
  box.setEnv("TAVELO_DATA_DIR", box.path("dados"));
  return box.start("kestal",
                   {"/cfg:" + cfg, QString("/ROT:%1").arg(kRoteiroHistorias),
                    QString("/ALU:%1").arg(demo::kAluno), QString("/CLASSE:%1").arg(demo::kClasse)},
                   caption::ScriptManager);
}

TEST(StoryBoardEndToEnd, TheManagerRunsTheStoriesAndThePupilPlacesAFigureWithOneKey) {
  if (!test::requireOrSkip({"Xvfb", "xdotool"})) return;
  VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";
  PlayerSandbox box;
  box.setDisplay(x.display());
  QProcess* kestal = comecaHistorias(box);
  ASSERT_NE(kestal, nullptr);

  Xdo xdo(x.display());
  const QString janela = xdo.waitForWindow("^Histórias - Tavelo$", 60000);
  ASSERT_FALSE(janela.isEmpty()) << "the story board did not show";
  QImage tela = test::waitForPaintedWindow(x.display(), janela);
  const QRect g = xdo.geometry(janela);
  ASSERT_FALSE(tela.isNull());
  // The first story starts with its preset figure in cell 1; cell 2 is free.
  EXPECT_FALSE(vazia(tela, celula(g, 1)));
  EXPECT_TRUE(vazia(tela, celula(g, 2)));

  // "Opções" by its mnemonic, its first item "Rodar Figuras"; two steps of a second.
  // Enter once the menu holds the keyboard: pressed before, it goes to the board and the menu
  // stays open, taking the keys meant for the board.
  EXPECT_FALSE(test::actAndSettle(x.display(), QString(),
                                  [&] {
                                    xdo.key(janela, {"alt+o"});
                                    xdo.menuKey({"Return"});
                                  })
                   .isNull())
      << "the menu did not close";
  test::waitFor([&] { return !xdo.keyboardGrabbed(); }, 10000);
  // The scan's next step highlights the next figure.
  EXPECT_FALSE(
      test::waitForPictureChange(x.display(), janela, test::grabDisplay(x.display(), janela), 5000).isNull())
      << "the figures were not scanned";
  test::saveScreenshot(x.display(), "frel_varredura", janela);
  // The house in cell 1 is refused for cell 2, so the key waits until the preview shows a green
  // figure (the tree or the flower): five steps of the scan before the house comes round again.
  const QRect visualizacao(0, g.height() - 145, 160, 145);
  EXPECT_TRUE(FakeHub::waitUntil(
      [&] {
        const QImage tela = test::grabDisplay(x.display(), janela);
        for (int py = visualizacao.top(); py <= visualizacao.bottom(); ++py)
          for (int px = visualizacao.left(); px <= visualizacao.right(); ++px) {
            const QColor c = tela.pixelColor(px, py);
            if (c.green() > 120 && c.red() < 80 && c.blue() < 80) return true;
          }
        return false;
      },
      20000))
      << "the scan did not reach the tree";
  // The space bar alone places the highlighted figure.
  xdo.key(janela, {"space"});
  EXPECT_TRUE(
      FakeHub::waitUntil([&] { return !vazia(test::grabDisplay(x.display(), janela), celula(g, 2)); }, 5000))
      << "the highlighted figure was not placed";
  test::saveScreenshot(x.display(), "frel_colocada", janela);

  // Ctrl+B: the deck's print preview above the board.
  xdo.key(janela, {"ctrl+b"});
  const QString previa = xdo.waitForWindow("^Impressão$", 20000);
  ASSERT_FALSE(previa.isEmpty()) << "the print preview did not show";
  EXPECT_FALSE(test::waitForPaintedWindow(x.display(), previa).isNull())
      << "the print preview was not painted";
  EXPECT_FALSE(test::saveScreenshot(x.display(), "frel_baralho", previa).isEmpty());

  // The lesson runner closes the manager, which closes the story board.
  FakeHub corredor(QStringLiteral("Tavelo | teste"));
  corredor.sendTo(caption::ScriptManager, MSG_FECHA, QString());
  EXPECT_TRUE(PlayerSandbox::waitForExit(kestal, 60000));
  EXPECT_TRUE(FakeHub::waitUntil([&] { return xdo.window("^Histórias - Tavelo$", false).isEmpty(); }, 60000));
}

// "Arquivo > Sair" on the board ends the lesson as "Terminar" does: the manager
// (run for one script, with no tray to stay in) logs the run and closes, and
// its end closes the board; no program is left running without a window.
TEST(StoryBoardEndToEnd, SairLeavesNoProgramRunning) {
  if (!test::requireOrSkip({"Xvfb", "xdotool"})) return;
  VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";
  PlayerSandbox box;
  box.setDisplay(x.display());
  box.setEnv("TAVELO_BANDEJA", "0");
  QProcess* kestal = comecaHistorias(box);
  ASSERT_NE(kestal, nullptr);
  Xdo xdo(x.display());
  const QString janela = xdo.waitForWindow("^Histórias - Tavelo$", 60000);
  ASSERT_FALSE(janela.isEmpty()) << "the story board did not show";
  ASSERT_FALSE(test::waitForPaintedWindow(x.display(), janela).isNull());

  // "Arquivo" by its mnemonic, then up to its last item, "Sair".
  xdo.key(janela, {"alt+a", "Up", "Return"});
  EXPECT_TRUE(PlayerSandbox::waitForExit(kestal, 60000)) << "the manager is left running";
  // The board, started by the manager: its window is gone and no longer published.
  EXPECT_TRUE(FakeHub::waitUntil(
      [&] {
        return xdo.window("^Histórias - Tavelo$", false).isEmpty() && findWindow(caption::StoryBoard, 2) == 0;
      },
      60000))
      << "the story board is left running";
  EXPECT_FALSE(box.msgboxLog().contains(MsgProblemaComunicacao)) << box.msgboxLog().toStdString();
}

// The pupil changes the first story's board (the preset house replaced through
// the cell mark by the highlighted figure), goes on to the next story with
// "Próxima Aula" and comes back with "Aula Anterior": the manager sends the
// first story again, and the board shows it as the pupil left it.
TEST(StoryBoardEndToEnd, AStoryThatComesBackShowsTheBoardThePupilLeft) {
  if (!test::requireOrSkip({"Xvfb", "xdotool"})) return;
  VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";
  PlayerSandbox box;
  box.setDisplay(x.display());
  QProcess* kestal = comecaHistorias(box);
  ASSERT_NE(kestal, nullptr);
  Xdo xdo(x.display());
  const QString janela = xdo.waitForWindow("^Histórias - Tavelo$", 60000);
  ASSERT_FALSE(janela.isEmpty()) << "the story board did not show";
  ASSERT_FALSE(test::waitForPaintedWindow(x.display(), janela).isNull());
  const QRect g = xdo.geometry(janela);
  const int menu = g.height() - pixels(8340);
  // The board, and the lesson buttons of the "Operação" frame beside it.
  const QRect quadro(0, menu + pixels(60), pixels(10125), pixels(5775));
  const auto botao = [&](double esquerda) {
    return QPoint(pixels(10200 + esquerda + 175), menu + pixels(200 + 175));
  };
  const auto tela = [&] { return test::grabDisplay(x.display(), janela).copy(quadro); };
  const QImage inicial = tela();

  // The house's cell marked; scanning on; the space bar puts the highlighted figure in its place.
  const QPoint casa = celula(g, 1).center();
  xdo.click(janela, casa.x(), casa.y());
  EXPECT_FALSE(test::actAndSettle(x.display(), QString(),
                                  [&] {
                                    xdo.key(janela, {"alt+o"});
                                    xdo.menuKey({"Return"});
                                  })
                   .isNull())
      << "the menu did not close";
  test::waitFor([&] { return !xdo.keyboardGrabbed(); }, 10000);
  EXPECT_FALSE(
      test::waitForPictureChange(x.display(), janela, test::grabDisplay(x.display(), janela), 5000).isNull())
      << "the figures were not scanned";
  xdo.key(janela, {"space", "Escape"});
  ASSERT_TRUE(FakeHub::waitUntil([&] { return tela() != inicial; }, 10000)) << "nothing was placed";
  ASSERT_FALSE(test::waitForStillPicture(x.display(), janela).isNull());
  const QImage deixado = tela();
  test::saveScreenshot(x.display(), "frel_deixada", janela);

  xdo.click(janela, botao(760).x(), botao(760).y());  // "Próxima Aula"
  ASSERT_TRUE(FakeHub::waitUntil(
      [&] {
        const QString w = xdo.window("^Histórias - Tavelo$");
        return !w.isEmpty() && tela() != deixado && !test::waitForStillPicture(x.display(), w).isNull();
      },
      30000))
      << "the next story did not come";
  test::saveScreenshot(x.display(), "frel_segunda", janela);
  xdo.click(janela, botao(40).x(), botao(40).y());  // "Aula Anterior"
  EXPECT_TRUE(FakeHub::waitUntil([&] { return tela() == deixado; }, 30000))
      << "the first story came back unlike the pupil left it";
  test::saveScreenshot(x.display(), "frel_de_volta", janela);

  FakeHub corredor(QStringLiteral("Tavelo | teste"));
  corredor.sendTo(caption::ScriptManager, MSG_FECHA, QString());
  EXPECT_TRUE(PlayerSandbox::waitForExit(kestal, 60000));
}

}  // namespace
}  // namespace tavelo
