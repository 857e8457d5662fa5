// The calculator as a real process on a virtual X display, its buttons clicked
// as a person clicks them, with a recording hub in this test: navigation after
// the script's first and last lessons, and the end of authoring with and
// without the script manager.
#include <QProcess>

#include <gtest/gtest.h>

#include "calc/core/calc_core.h"
#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/twips.h"
#include "common/util/window_registry.h"
#include "support/fake_hub.h"
#include "support/peer_process.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"
#include "tests/calc/calc_fixture.h"

namespace tavelo::calc {
namespace {

using tavelo::test::FakeHub;
using tavelo::test::PlayerSandbox;
using tavelo::test::Xdo;
using test::lessonWith;

const QString kCalcWindow = QStringLiteral("^Calculadora - Tavelo$");

// The middle of a control placed in twips on the calculator form.
QPoint centre(int left, int top, int width, int height) {
  return twipsRect(left, top, width, height).center();
}
const QPoint kAnterior = centre(9120, 5760, 735, 375);
const QPoint kProxima = centre(10080, 5760, 735, 375);
const QPoint kFim = centre(9120, 6240, 1695, 375);

QString exercise() {
  return lessonWith(16, 4, 2, 1, {{1, 1, "Parcela"}, {2, 1, "<RND>"}, {2, 2, "<A1+A1>"}}).Monta_TextoAula();
}

struct CalcOnDisplay : ::testing::Test {
  std::unique_ptr<tavelo::test::VirtualDisplay> x;
  PlayerSandbox box;
  std::unique_ptr<Xdo> xdo;
  QProcess* calc = nullptr;

  void SetUp() override {
    if (!tavelo::test::requireOrSkip({"Xvfb", "xdotool"})) return;
    x = std::make_unique<tavelo::test::VirtualDisplay>();
    ASSERT_FALSE(x->display().isEmpty()) << "the virtual display did not start";
    box.setDisplay(x->display());
    xdo = std::make_unique<Xdo>(x->display());
  }
  bool start(const QStringList& extra = {}) {
    calc =
        box.start(QStringLiteral("calc"), QStringList{QStringLiteral("/Hook:")} + extra, caption::Calculator);
    return calc != nullptr;
  }
  QString shownCalc(int timeoutMs = 20000) { return xdo->waitForWindow(kCalcWindow, timeoutMs); }
  void click(const QString& w, QPoint p) { xdo->click(w, p.x(), p.y()); }
};

TEST_F(CalcOnDisplay, TheLastLessonDisablesNextUntilAButtonIsUsed) {
  if (!xdo) return;
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(start());
  ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_ESTADO_ROTEIRO, QStringLiteral("ULTIMA")));
  ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_TEXTO_AULA, exercise()));
  QString w = shownCalc();
  ASSERT_FALSE(w.isEmpty());
  tavelo::test::saveScreenshot(x->display(), QStringLiteral("calc_ultima"), w);
  click(w, kProxima);
  click(w, kAnterior);
  ASSERT_TRUE(hub.waitFor(MSG_ANTERIOR));
  EXPECT_EQ(hub.count(MSG_PROXIMA), 0) << "next was disabled";
  EXPECT_TRUE(FakeHub::waitUntil([&] { return xdo->window(kCalcWindow).isEmpty(); }))
      << "the calculator hides";

  // The button cleared the flag: the next lesson has both buttons.
  ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_TEXTO_AULA, exercise()));
  w = shownCalc();
  ASSERT_FALSE(w.isEmpty());
  click(w, kProxima);
  ASSERT_TRUE(hub.waitFor(MSG_PROXIMA));
  EXPECT_EQ(hub.texts(MSG_PROXIMA), QStringList{QString()});
  EXPECT_EQ(hub.count(MSG_ANTERIOR), 1);
}

TEST_F(CalcOnDisplay, EndOfAuthoringWithoutTheManagerKeepsAuthoringOpen) {
  if (!xdo) return;
  FakeHub blocks(QStringLiteral("Série: 3"));
  ASSERT_TRUE(start({QStringLiteral("/MT:")}));
  ASSERT_TRUE(blocks.sendTo(caption::Calculator, MSG_TEXTO_AULA, exercise()));
  const QString w = shownCalc();
  ASSERT_FALSE(w.isEmpty());
  // The picture once the calculator has painted its authoring screen, not the black before it.
  ASSERT_FALSE(tavelo::test::waitForPaintedWindow(x->display(), w).isNull());
  tavelo::test::saveScreenshot(x->display(), QStringLiteral("calc_montagem"), w);
  click(w, kFim);  // "Fim da Montagem"; the box log answers "Sim"
  ASSERT_TRUE(FakeHub::waitUntil([&] { return box.msgboxLog().contains(MsgProblemaComunicacao); }));
  EXPECT_TRUE(box.msgboxLog().contains(QStringLiteral("Deseja salvar as alterações?")));
  EXPECT_EQ(blocks.count(MSG_GRAVA_AULA), 0);
  EXPECT_FALSE(xdo->window(kCalcWindow).isEmpty()) << "authoring stays on screen";
}

TEST_F(CalcOnDisplay, EndOfAuthoringSavesToTheManager) {
  if (!xdo) return;
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(start({QStringLiteral("/MT:")}));
  ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_TEXTO_AULA, exercise()));
  const QString w = shownCalc();
  ASSERT_FALSE(w.isEmpty());
  click(w, kFim);
  ASSERT_TRUE(hub.waitFor(MSG_GRAVA_AULA));
  lesson::Aula back;
  QString text = hub.texts(MSG_GRAVA_AULA)[0];
  ASSERT_TRUE(back.Le_TextoAula(text).accepted);
  EXPECT_EQ(back.Pecas.ubound(1), 16);
  EXPECT_EQ(back.Pecas(2, 1).Texto, "<RND>");
  EXPECT_EQ(back.Pecas(2, 2).Texto, "<A1+A1>");
  EXPECT_TRUE(FakeHub::waitUntil([&] { return xdo->window(kCalcWindow).isEmpty(); })) << "authoring ends";
  EXPECT_EQ(calc->state(), QProcess::Running) << "it waits for the next lesson";
}

// The script manager is killed while the author has typed a column title:
// the calculator stays with the edit on screen and says once that the hub is
// gone and the edit kept;
// "Fim da Montagem" then saves the edit to the manager that runs by then, and
// the calculator ends, its hub's end done.
TEST_F(CalcOnDisplay, AnAuthorsEditOutlivesAHubThatIsKilled) {
  if (!xdo) return;
  tavelo::test::PeerProcess gerente(box, caption::ScriptManager);
  ASSERT_TRUE(gerente.started());
  ASSERT_TRUE(start({QStringLiteral("/MT:")}));
  const qint32 hub = findWindow(caption::ScriptManager, 2);
  ASSERT_NE(hub, 0);
  // The lesson comes from the manager's window, as it sends one.
  ASSERT_TRUE(ModKestal::SendCopyData(findWindow(caption::Calculator, 2), hub, MSG_TEXTO_AULA, exercise()));
  const QString w = shownCalc();
  ASSERT_FALSE(w.isEmpty());
  click(w, centre(6120 + 120, 5280 + 720, 2535, 315));  // "Título da Coluna:"
  xdo->key(w, {QStringLiteral("ctrl+a")});
  xdo->type(w, QStringLiteral("Parcelas"));
  ASSERT_TRUE(gerente.waitFor(MSG_DADOS_JOGO));

  gerente.process()->kill();
  ASSERT_TRUE(FakeHub::waitUntil([&] { return box.msgboxLog().contains(MsgEdicaoGuardada); }))
      << "the author hears that the hub is gone and the edit kept";
  EXPECT_EQ(box.msgboxLog().count(MsgEdicaoGuardada), 1);
  EXPECT_EQ(calc->state(), QProcess::Running);
  EXPECT_FALSE(xdo->window(kCalcWindow).isEmpty()) << "authoring stays on screen";
  tavelo::test::saveScreenshot(x->display(), QStringLiteral("calc_montagem_sem_gerenciador"), w);

  FakeHub novo(caption::ScriptManager);
  click(w, kFim);  // "Fim da Montagem"; the box log answers "Sim"
  ASSERT_TRUE(novo.waitFor(MSG_GRAVA_AULA)) << box.msgboxLog().toStdString();
  lesson::Aula gravada;
  ASSERT_TRUE(gravada.Le_TextoAula(novo.texts(MSG_GRAVA_AULA)[0]).accepted);
  EXPECT_EQ(gravada.Pecas(1, 1).Texto, "Parcelas");
  EXPECT_TRUE(PlayerSandbox::waitForExit(calc)) << "the hub's end comes once the edit is saved";
  EXPECT_EQ(novo.count(MSG_ENCERRA), 0);
}

}  // namespace
}  // namespace tavelo::calc
