// The calculator as a real process on a virtual X display, its buttons clicked
// as a person clicks them, with a recording hub in this test: navigation after
// the script's first and last lessons, and the end of authoring with and
// without the script manager.
#include <QImage>
#include <QProcess>

#include <functional>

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

// A region of a window once its program has drawn it there: a window just
// shown is black until its program paints it, and a region that showed
// something else (`before`) shows it until the program draws over it. The
// picture once so and settled; null once the time is up.
QImage drawnRegion(const QString& display, const QString& window, const QRect& region,
                   const QImage& before = QImage()) {
  const auto drawn = [&](const QImage& all) {
    const QImage r = all.copy(region);
    if (!before.isNull() && r == before) return false;
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x)
        if (r.pixel(x, y) != qRgb(0, 0, 0)) return true;
    return false;
  };
  const QImage all = tavelo::test::waitForStillPicture(display, window, 300, 20000, drawn);
  return all.isNull() ? QImage() : all.copy(region);
}

// Whether the region of the window shows the picture, waited for.
bool showsPicture(const QString& display, const QString& window, const QRect& region, const QImage& picture) {
  return !picture.isNull() && FakeHub::waitUntil([&] {
    const QImage all = tavelo::test::grabDisplay(display, window);
    return !all.isNull() && all.copy(region) == picture;
  });
}

// The road of one process through lessons that each show what paper gives
// and what the same lesson shows first: a product typed on the keyboard, the
// answer key after "Modifica" and after a sheet in the money format, a wrong
// decimal answer checked, a units code after another sheet's number. Each
// picture is compared with the same lesson's picture before (or with the
// result typed in), and kept under build/tests/artefacts.
TEST_F(CalcOnDisplay, EachLessonShowsWhatPaperGivesFromItsOwnData) {
  if (!xdo) return;
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(start());
  const QString d = x->display();
  const auto shot = [&](const QString& name, const QString& w) {
    EXPECT_FALSE(tavelo::test::waitForStillPicture(d, w).isNull()) << name.toStdString();
    EXPECT_FALSE(tavelo::test::saveScreenshot(d, name, w).isEmpty()) << name.toStdString();
  };
  // A lesson of the hub's, once the calculator has set it up: it then asks
  // its hub for the games' buttons.
  const auto sends = [&](const QString& lesson) {
    const int before = hub.count(MSG_DADOS_JOGO);
    return hub.sendTo(caption::Calculator, MSG_TEXTO_AULA, lesson) && hub.waitFor(MSG_DADOS_JOGO, before + 1);
  };
  const QString product = lessonWith(16, 4, 2, 1,
                                     {{1, 1, "Nº"},
                                      {1, 2, "A"},
                                      {1, 3, "B"},
                                      {1, 4, "Resultado"},
                                      {2, 2, "7"},
                                      {2, 3, "8"},
                                      {2, 4, "<BxC>"},
                                      {3, 2, "1"},
                                      {3, 3, "8"},
                                      {3, 4, "<B/C>"}})
                              .Monta_TextoAula();
  const QString units =
      lessonWith(21, 10, 1, 3, {{2, 1, "<UCC(2,1)>"}, {2, 2, "<PCC(2,1)>"}, {3, 1, "52"}}).Monta_TextoAula();
  const QRect keyGrid = twipsRect(0, 0, 4695, 4935);
  const QRect exerciseGrid = twipsRect(6120, 120, 4695, 4935);
  const QRect sheetGrid = twipsRect(60, 780, 10635, 6315);
  const QRect visor = twipsRect(120, 120, 3255, 495);
  const QPoint confere = centre(9120, 5280, 735, 375), modifica = centre(10080, 5280, 735, 375);
  const auto sheetCell = [&](int r, int c) {
    return QPoint(sheetGrid.left() + 1 + c * pixels(1035) + pixels(1035) / 2,
                  sheetGrid.top() + 1 + r * 20 + 10);
  };
  // The answer key of the lesson on the calculator: its picture as drawn the
  // first time, or whether it shows `expected`; closed again.
  const auto withKey = [&](const QString& janela, const std::function<void(const QString&)>& look) {
    click(janela, confere);
    const QString key = xdo->waitForWindow(QStringLiteral("^Gabarito$"));
    if (key.isEmpty()) return false;
    look(key);
    xdo->key(key, {QStringLiteral("Escape")});
    return FakeHub::waitUntil([&] { return xdo->window(QStringLiteral("^Gabarito$")).isEmpty(); });
  };

  // The units sheet as a calculator just started shows it.
  ASSERT_TRUE(sends(units));
  QString plan = xdo->waitForWindow(QStringLiteral("^Planilha - Tavelo$"));
  ASSERT_FALSE(plan.isEmpty());
  const QImage unitsAlone = drawnRegion(d, plan, sheetGrid);
  ASSERT_FALSE(unitsAlone.isNull()) << "the sheet was not drawn";

  // 1. 2,5 x 2,5 on the keyboard shows what typing 6,25 shows.
  ASSERT_TRUE(sends(product));
  QString w = shownCalc();
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(
      FakeHub::waitUntil([&] { return xdo->window(QStringLiteral("^Planilha - Tavelo$")).isEmpty(); }));
  ASSERT_FALSE(drawnRegion(d, w, visor).isNull()) << "the calculator was not drawn";
  const QImage gridAlone = drawnRegion(d, w, exerciseGrid);
  ASSERT_FALSE(gridAlone.isNull()) << "the exercise was not drawn";
  // The keys one by one, each once the calculator shows what the one before
  // did: a digit, the comma and "=" change the visor, an operator the tape.
  for (const QString k : {"2", "comma", "5", "asterisk", "2", "comma", "5", "equal"}) {
    const QImage before = tavelo::test::grabDisplay(d, w);
    const QRect changes = k == QLatin1String("asterisk") ? QRect(QPoint(0, 0), before.size()) : visor;
    ASSERT_TRUE(xdo->key(w, {k}));
    ASSERT_TRUE(FakeHub::waitUntil([&] {
      const QImage now = tavelo::test::grabDisplay(d, w);
      return !now.isNull() && now.copy(changes) != before.copy(changes);
    })) << "the key "
        << k.toStdString() << " showed nothing";
  }
  const QImage result = tavelo::test::grabDisplay(d, w).copy(visor);
  shot(QStringLiteral("calc_papel_1_visor"), w);
  xdo->key(w, {"Escape", "6", "comma", "2", "5"});
  EXPECT_TRUE(showsPicture(d, w, visor, result)) << "2,5 x 2,5 shows 6,25";
  xdo->key(w, {"Escape"});

  // 3. "Modifica" in a grid of drawn numbers, then the hub's lesson: its own cells and key.
  QImage keyAlone;
  ASSERT_TRUE(withKey(w, [&](const QString& key) { keyAlone = drawnRegion(d, key, keyGrid); }));
  ASSERT_FALSE(keyAlone.isNull()) << "the answer key was not drawn";
  ASSERT_TRUE(showsPicture(d, w, exerciseGrid, gridAlone))
      << "the exercise shows again once its key is closed";
  ASSERT_TRUE(sends(lessonWith(16, 4, 2, 1, {{2, 1, "<RNM>"}, {2, 2, "<A1+A1>"}}).Monta_TextoAula()));
  const QImage drawn = drawnRegion(d, w, exerciseGrid, gridAlone);
  ASSERT_FALSE(drawn.isNull()) << "the grid of drawn numbers was not shown";
  click(w, modifica);
  EXPECT_FALSE(drawnRegion(d, w, exerciseGrid, drawn).isNull()) << "\"Modifica\" drew a new number";
  ASSERT_TRUE(sends(product));
  EXPECT_TRUE(showsPicture(d, w, exerciseGrid, gridAlone))
      << "the lesson after \"Modifica\" shows its own cells";
  shot(QStringLiteral("calc_papel_3_depois_de_modifica"), w);
  bool ownKey = false;
  EXPECT_TRUE(withKey(w, [&](const QString& key) { ownKey = showsPicture(d, key, keyGrid, keyAlone); }));
  EXPECT_TRUE(ownKey) << "and its own answer key";

  // 2. A wrong decimal answer is marked, and the pupil's value stays.
  lesson::Aula money = lessonWith(
      21, 10, 1, 3, {{1, 1, "A"}, {1, 2, "B"}, {1, 3, "A+B"}, {2, 1, "486"}, {2, 2, "0,5"}, {2, 3, "<A+B>"}});
  money.Pecas(1, 1).Contorno = QStringLiteral("-1");
  ASSERT_TRUE(sends(money.Monta_TextoAula()));
  plan = xdo->waitForWindow(QStringLiteral("^Planilha - Tavelo$"));
  ASSERT_FALSE(plan.isEmpty());
  const QPoint wrong = sheetCell(1, 2);
  xdo->click(plan, wrong.x(), wrong.y());
  xdo->type(plan, QStringLiteral("486,9"));
  const QPoint confereSheet = centre(8700, 7200, 795, 435);
  xdo->click(plan, confereSheet.x(), confereSheet.y());
  const auto colourAt = [&](QPoint cell) {
    const QImage img = tavelo::test::grabDisplay(d, plan);
    return img.isNull() ? QColor() : QColor(img.pixel(cell.x() + 28, cell.y() - 7));
  };
  EXPECT_TRUE(FakeHub::waitUntil([&] { return colourAt(wrong) == QColor(0xFF, 0, 0); }))
      << "486,9 for 486,5 is marked";
  shot(QStringLiteral("calc_papel_2_resposta_errada"), plan);

  // 4. After the sheet in the money format, the grid's answer key writes its own way.
  ASSERT_TRUE(sends(product));
  w = shownCalc();
  ASSERT_FALSE(w.isEmpty());
  ownKey = false;
  EXPECT_TRUE(withKey(w, [&](const QString& key) {
    ownKey = showsPicture(d, key, keyGrid, keyAlone);
    shot(QStringLiteral("calc_papel_4_gabarito"), key);
  }));
  EXPECT_TRUE(ownKey) << "1 / 8 shows 0,125 and 8 shows 8 in the key";

  // 5. A units code reading a cell further down, after a sheet that held 347 there.
  ASSERT_TRUE(sends(lessonWith(21, 10, 1, 3, {{3, 1, "347"}}).Monta_TextoAula()));
  ASSERT_TRUE(sends(units));
  plan = xdo->waitForWindow(QStringLiteral("^Planilha - Tavelo$"));
  ASSERT_FALSE(plan.isEmpty());
  EXPECT_TRUE(showsPicture(d, plan, sheetGrid, unitsAlone)) << "the units of this sheet's 52";
  shot(QStringLiteral("calc_papel_5_unidades"), plan);
  EXPECT_EQ(calc->state(), QProcess::Running);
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
