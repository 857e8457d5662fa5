// The real player on a virtual display, its hub a recording stand-in, input
// given with xdotool: the pupil changes the lesson's mode and sub-mode with
// her keys and restarts it. Each change starts the activity again once, as the
// lesson start does: the hub hears one ready message (2123), the marks file
// gets the form's ready mark and one start mark, also when the mode moves the
// sub-mode bar (which applies the mode again). Pictures in the build's
// artefacts (artefacts/e2e).
#include <QFile>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "player/licao_teste.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

class ModosNaTela : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!requireOrSkip({QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) {
      skipped_ = true;
      return;
    }
    ASSERT_FALSE(x_.display().isEmpty()) << "the virtual display did not start";
    box_.setDisplay(x_.display());
  }

  // The codes of the marks the player has written, in order.
  QList<int> marks() const {
    QFile f(marks_);
    QList<int> codigos;
    if (!f.open(QIODevice::ReadOnly)) return codigos;
    for (const QString& linha :
         QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      codigos << linha.mid(12).trimmed().toInt();
    return codigos;
  }
  // The activity's window, shown and painted, the player idle on it.
  QString activity() {
    const QString w = xdo_.waitForWindow(QStringLiteral("^Atenção$"), 20000);
    if (!w.isEmpty()) EXPECT_FALSE(waitForPaintedWindow(x_.display(), w, 300, 20000).isNull());
    return w;
  }

  bool skipped_ = false;
  VirtualDisplay x_;
  PlayerSandbox box_;
  Xdo xdo_{x_.display()};
  QString marks_ = box_.path(QStringLiteral("modos.mar"));
};

TEST_F(ModosNaTela, EachChangeOfThePupilStartsTheActivityOnce) {
  if (skipped_) return;
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(box_.startPlayer({QStringLiteral("/HOOK:")}));
  ASSERT_TRUE(hub.sendTo(caption::Player, MSG_ARQ_MARCAS, QStringLiteral(" /AM:") + marks_));
  // Mode 2 carries sub-mode 3: reaching it moves the sub-mode bar.
  const QString licao =
      attentionLessonInModes({attentionMode(1), attentionMode(2, QStringLiteral("3")), attentionMode(4)}) +
      QStringLiteral("<TA>ATENÇÃO");
  ASSERT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA, licao));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
  ASSERT_FALSE(activity().isEmpty()) << "the lesson did not show";

  struct Troca {
    const char* tecla;
    const char* oQue;
  };
  const Troca trocas[] = {{"F6", "the next mode, its sub-mode on the bar"},
                          {"F9", "the sub-mode one down"},
                          {"F6", "the next mode, none"},
                          {"F5", "back, the bar's sub-mode raised again"},
                          {"F2", "the restart"}};
  int inicios = 1;
  for (const Troca& t : trocas) {
    SCOPED_TRACE(t.oQue);
    const QString w = activity();
    ASSERT_FALSE(w.isEmpty());
    ASSERT_TRUE(xdo_.key(w, {QString::fromLatin1(t.tecla)}));
    ++inicios;
    ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO, inicios)) << "the activity did not start again";
    ASSERT_TRUE(FakeHub::waitUntil([&] { return marks().count(0) >= inicios; })) << "no start mark";
  }
  saveScreenshot(x_.display(), QStringLiteral("modos_depois_das_trocas"), activity());

  // The end runs after every change is done: what came by then is all.
  hub.sendTo(caption::Player, MSG_ENCERRA, QString());
  ASSERT_TRUE(box_.waitForExit());
  EXPECT_EQ(hub.count(MSG_DADOS_JOGO), inicios);
  QList<int> esperados;
  for (int i = 0; i < inicios; ++i) esperados << 1 << 0;
  EXPECT_EQ(marks(), esperados << 22);
  EXPECT_EQ(box_.msgboxLog(), QString());
}

}  // namespace
}  // namespace tavelo::test
