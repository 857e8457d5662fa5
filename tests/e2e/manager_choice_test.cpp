// The real manager in choice mode on a virtual X display, started cold: it
// starts the real player, waits for its window and fills the lesson chooser
// with the demo's choice scripts; a script picked by the pupil brings its
// choice lessons back from the manager, and a lesson picked is confirmed.
// Screenshots of the chooser before and after the pick are kept as artefacts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include "common/transport/mod_kestal.h"
#include "common/util/window_registry.h"
#include "demo/instalacao.h"
#include "support/demo_install.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::test {
namespace {

using manager::test::waitFor;

// The chooser's two lists, in window pixels: where their shown entry is written.
const QRect kTextoRoteiros(20, 35, 340, 19);
const QRect kTextoAulas(20, 111, 340, 19);
// Where the chooser confirms the lesson the manager has taken.
const QRect kConfirmacao(16, 140, 400, 25);

// Pixels of written text in a list's box: an empty box has none.
int textPixels(const QImage& img, const QRect& area) {
  if (img.isNull() || !img.rect().contains(area)) return 0;
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += qGray(img.pixel(x, y)) < 110;
  return n;
}

TEST(ManagerChoiceOnScreen, AColdStartFillsThePlayersChooser) {
  if (!requireOrSkip({"Xvfb", "xdotool"})) return;
  VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";
  PlayerSandbox box;
  box.setDisplay(x.display());
  const QString sistema = box.path(QStringLiteral("sistema"));
  qputenv("TAVELO_SYSDIR", sistema.toUtf8());
  box.setEnv(QStringLiteral("TAVELO_SYSDIR"), sistema);
  QString cfg, erro;
  ASSERT_TRUE(test::instalaDemo(
      {box.path(QStringLiteral("dados")), QFileInfo(programPath(QStringLiteral("kestal"))).path()}, &cfg,
      &erro))
      << erro.toStdString();
  box.setEnv(QStringLiteral("TAVELO_DATA_DIR"), box.path(QStringLiteral("dados")));

  // No player runs: the manager starts it and fills its chooser once its window is there.
  ASSERT_EQ(findWindow(caption::Player, 2), 0);
  QProcess* manager =
      box.start(QStringLiteral("kestal"), {QStringLiteral("/cfg:") + cfg, QStringLiteral("/MNT:")},
                caption::ScriptManager);
  ASSERT_NE(manager, nullptr) << box.errors(QStringLiteral("kestal")).toStdString();
  Xdo xdo(x.display());
  const QString w = xdo.waitForWindow(QStringLiteral("^Escolha$"), 60000);
  ASSERT_FALSE(w.isEmpty()) << "the chooser did not show";
  auto shot = [&] { return grabDisplay(x.display(), w); };
  // The scripts' list shows its first script as chosen, and "Aulas" fills
  // with that script's lessons without a pick. Looked at once the chooser is
  // drawn whole (a box not drawn yet is black).
  ASSERT_TRUE(waitFor([&] { return textPixels(shot(), kTextoRoteiros) > 20; }, 20000)) << "no script shows";
  ASSERT_TRUE(waitFor([&] { return textPixels(shot(), kTextoAulas) > 20; }, 20000)) << "no lesson came back";
  const QImage antes = waitForStillPicture(x.display(), w);
  EXPECT_EQ(textPixels(antes, kConfirmacao), 0);
  saveScreenshot(x.display(), QStringLiteral("escolha_aula_antes"), w);
  // A lesson picked goes to the manager, whose answer confirms it; the player keeps the chooser.
  EXPECT_FALSE(actAndSettle(x.display(), QString(),
                            [&] { xdo.click(w, kTextoAulas.center().x(), kTextoAulas.center().y()); })
                   .isNull())
      << "the list did not open";
  xdo.menuKey({QStringLiteral("Return")});
  ASSERT_TRUE(waitFor([&] { return textPixels(shot(), kConfirmacao) > 20; }, 20000))
      << "the pick was not confirmed";
  ASSERT_FALSE(waitForStillPicture(x.display(), w).isNull());
  saveScreenshot(x.display(), QStringLiteral("escolha_aula_depois"), w);
  EXPECT_EQ(xdo.window(QStringLiteral("^Escolha$")), w);
  EXPECT_EQ(box.msgboxLog(), QString());

  // The manager's end closes the player with it.
  QWidget sender;
  sender.setWindowTitle(QStringLiteral("Tavelo | teste"));
  const qint32 kestal = findWindow(caption::ScriptManager, 2);
  ASSERT_NE(kestal, 0);
  ModKestal::SendCopyData(kestal, ModKestal::handleOf(&sender), MSG_FECHA, QString());
  EXPECT_TRUE(PlayerSandbox::waitForExit(manager, 60000));
  EXPECT_TRUE(waitFor([] { return findWindow(caption::Player, 2) == 0; }, 60000));
  qunsetenv("TAVELO_SYSDIR");
}

}  // namespace
}  // namespace tavelo::test
