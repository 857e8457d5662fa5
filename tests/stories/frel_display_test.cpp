// The story board as a real process on a virtual X display, clicked as a
// pupil clicks it: each lesson button reports to the fake hub and hides the
// board, "Sair" ends the lesson as "Terminar" does, the next story shows it
// again, and the menus' shortcuts work while the figures are scanned.
#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"
#include "tests/stories/historia_teste.h"

namespace tavelo::stories {
namespace {

using tavelo::test::FakeHub;
using tavelo::test::PlayerSandbox;
using tavelo::test::VirtualDisplay;
using tavelo::test::Xdo;

// The form's client area below its menu bar, in pixels.
const int kAlturaCliente = pixels(8340);

// The scanning highlight where it lies on the palette's ground: its tint (255, 224, 192)
// multiplied with the ground's (255, 255, 192).
const QColor kDestaque(255, 224, 145);

// Where a button of the command frame is, inside the window: the frame stands
// at (10200, 0) twips below the menu bar, each button 350 twips square.
QPoint botao(const QRect& janela, int x, int y) {
  const int menu = janela.height() - kAlturaCliente;
  return QPoint(pixels(10200 + x + 175), menu + pixels(y + 175));
}

class StoryBoardOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tavelo::test::requireOrSkip({QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) return;
    x = std::make_unique<VirtualDisplay>();
    ASSERT_FALSE(x->display().isEmpty()) << "the virtual display did not start";
    box.setDisplay(x->display());
    xdo = std::make_unique<Xdo>(x->display());
    hub = std::make_unique<FakeHub>(caption::ScriptManager);
    frel = box.start(QStringLiteral("frel"), {QStringLiteral("/Hook:")}, caption::StoryBoard);
    ASSERT_NE(frel, nullptr);
  }

  // Sends a story and waits for the board on the screen.
  QString mostraHistoria() {
    const int prontos = hub->count(MSG_DADOS_JOGO);
    EXPECT_TRUE(hub->sendTo(caption::StoryBoard, MSG_TEXTO_AULA, teste::texto(teste::abc())));
    EXPECT_TRUE(hub->waitFor(MSG_DADOS_JOGO, prontos + 1));
    return xdo->waitForWindow(QStringLiteral("^Histórias - Tavelo$"));
  }
  bool escondida() {
    return FakeHub::waitUntil([&] { return xdo->window(QStringLiteral("^Histórias - Tavelo$")).isEmpty(); });
  }

  PlayerSandbox box;
  std::unique_ptr<VirtualDisplay> x;
  std::unique_ptr<Xdo> xdo;
  std::unique_ptr<FakeHub> hub;
  QProcess* frel = nullptr;
};

struct ButtonCase {
  int xBotao;  // the button's left in the command frame, twips
  quint32 codigo;
};

TEST_F(StoryBoardOnDisplay, EachLessonButtonReportsToTheHubAndHidesTheBoard) {
  if (!xdo) return;
  for (const ButtonCase& b :
       {ButtonCase{760, MSG_PROXIMA}, ButtonCase{40, MSG_ANTERIOR}, ButtonCase{400, MSG_ENCERRA}}) {
    const QString janela = mostraHistoria();
    ASSERT_FALSE(janela.isEmpty());
    const QPoint p = botao(xdo->geometry(janela), b.xBotao, 200);
    xdo->click(janela, p.x(), p.y());
    ASSERT_TRUE(hub->waitFor(b.codigo)) << b.codigo;
    EXPECT_EQ(hub->texts(b.codigo).front(), QString());
    EXPECT_TRUE(escondida()) << b.codigo;
  }
  // The board's own "Terminar" does not end it: only the hub's 2071 does.
  EXPECT_EQ(frel->state(), QProcess::Running);
  hub->sendTo(caption::StoryBoard, MSG_ENCERRA, QString());
  EXPECT_TRUE(PlayerSandbox::waitForExit(frel));
}

// "Sair" ends the lesson as "Terminar" does: the hub hears it, the board hides,
// and the next story shows it again.
TEST_F(StoryBoardOnDisplay, SairEndsTheLessonAndTheNextStoryShowsTheBoardAgain) {
  if (!xdo) return;
  const QString janela = mostraHistoria();
  ASSERT_FALSE(janela.isEmpty());
  // "Arquivo" by its mnemonic, then up to its last item, "Sair".
  xdo->key(janela, {QStringLiteral("alt+a"), QStringLiteral("Up"), QStringLiteral("Return")});
  EXPECT_TRUE(hub->waitFor(MSG_ENCERRA));
  EXPECT_TRUE(escondida());
  EXPECT_EQ(frel->state(), QProcess::Running);
  EXPECT_FALSE(mostraHistoria().isEmpty());
}

// With scanning on, the menus' shortcuts work wherever the program's focus is:
// Ctrl+B opens the deck's print above the board, and Ctrl+H then turns it to
// the story's print, though the print's window has the keys.
TEST_F(StoryBoardOnDisplay, CtrlHPrintsTheStoryWhileScanning) {
  if (!xdo) return;
  const QString janela = mostraHistoria();
  ASSERT_FALSE(janela.isEmpty());
  const QImage antes = tavelo::test::waitForPaintedWindow(x->display(), janela);
  ASSERT_EQ(tavelo::test::colourShare(antes, kDestaque, 6), 0)
      << "the highlight's tint shows before the scan";
  // "Opções" by its mnemonic, its first item "Rodar Figuras".
  xdo->key(janela, {QStringLiteral("alt+o"), QStringLiteral("Return")});
  // The scan has begun once its highlight tints a figure of the palette, not when the
  // picture first changes (the menu opening does that): a space before the first
  // step has no figure to place, and the story would then print as empty as the deck.
  ASSERT_TRUE(FakeHub::waitUntil(
      [&] {
        return !xdo->keyboardGrabbed() &&
               tavelo::test::colourShare(tavelo::test::grabDisplay(x->display(), janela), kDestaque, 6) > 0;
      },
      10000))
      << "the figures were not scanned";
  // The space bar places the highlighted figure.
  const QImage varrendo = tavelo::test::grabDisplay(x->display(), janela);
  xdo->key(janela, {QStringLiteral("space")});
  EXPECT_FALSE(tavelo::test::waitForPictureChange(x->display(), janela, varrendo, 5000).isNull());
  xdo->key(janela, {QStringLiteral("ctrl+b")});
  const QString previa = xdo->waitForWindow(QStringLiteral("^Impressão$"), 20000);
  ASSERT_FALSE(previa.isEmpty()) << "Ctrl+B did not open the deck's print";
  const QImage baralho = tavelo::test::waitForPaintedWindow(x->display(), previa);
  tavelo::test::saveScreenshot(x->display(), QStringLiteral("frel_ctrl_b_varrendo"), previa);
  xdo->key(previa, {QStringLiteral("ctrl+h")});
  const QImage historia = tavelo::test::waitForPictureChange(x->display(), previa, baralho, 10000);
  EXPECT_FALSE(historia.isNull()) << "Ctrl+H did not print the story";
  tavelo::test::saveScreenshot(x->display(), QStringLiteral("frel_ctrl_h_varrendo"), previa);
}

}  // namespace
}  // namespace tavelo::stories
