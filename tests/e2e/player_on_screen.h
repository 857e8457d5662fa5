#pragma once
// The fixture of the activity forms' end-to-end tests: the player on a virtual
// display under a fake manager, its rewards set at once (no test here looks at
// their flight), lessons sent to it, clicks at design positions and keys until
// the next-lesson request. Without Xvfb, xdotool or xev the test is skipped
// (require.h fails it instead under CI=true).
#include <QImage>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"

namespace tavelo::test {

class PlayerOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!requireOrSkip({"Xvfb", "xdotool", "xev", "xprop"})) {
      skipped_ = true;
      return;
    }
    ASSERT_FALSE(x_.display().isEmpty()) << "the virtual display did not start";
    box_.setDisplay(x_.display());
    configuracao_ = box_.configWithoutFlight();
    ASSERT_FALSE(configuracao_.isEmpty());
  }
  bool startPlayer(const QStringList& itens = {}) {
    return box_.startPlayer(QStringList{QStringLiteral("/HOOK:"), configuracao_} + itens);
  }
  // Sends a lesson and waits for its form's window, painted: its place shows
  // something else than before the lesson, and stays the same for a moment.
  QString lesson(const QString& texto, const QString& titulo) {
    const QImage antes = grabDisplay(x_.display());
    const int prontos = hub_.count(MSG_DADOS_JOGO);
    EXPECT_TRUE(hub_.sendTo(caption::Player, MSG_TEXTO_AULA, texto));
    EXPECT_TRUE(hub_.waitFor(MSG_DADOS_JOGO, prontos + 1));
    const QString w = xdo_.waitForWindow(QStringLiteral("^%1$").arg(titulo));
    EXPECT_FALSE(waitForChangeToSettle(x_.display(), w, antes.copy(xdo_.geometry(w))).isNull())
        << titulo.toStdString() << " was not painted";
    return w;
  }
  // Runs the pupil's action and waits until the screen shows what it did and
  // has settled (a presentation or a reward shown, the player taking input again).
  template <class F>
  void andWait(F&& acao, const char* oQue) {
    EXPECT_FALSE(actAndSettle(x_.display(), QString(), std::forward<F>(acao), kQuieto).isNull()) << oQue;
  }
  // The same for an action that may change nothing on the screen (a key
  // choosing the pair already shown): the screen still for a moment after it.
  template <class F>
  void andSettle(F&& acao, const char* oQue) {
    acao();
    EXPECT_FALSE(waitForStillPicture(x_.display(), QString(), kQuieto).isNull()) << oQue;
  }
  // A moment without change that tells the player is done: shorter than the
  // half second a text cursor stays lit or dark.
  static constexpr int kQuieto = 300;
  // A click on the window at a design position in twips.
  void click(const QString& w, double x, double y) { xdo_.click(w, pixels(x), pixels(y)); }
  // The key until the hub has one next-lesson request more (a key given while
  // the player is still busy with a feedback does nothing); its text.
  QString keyUntilNextLesson(const QString& w, const QString& tecla = QStringLiteral("F3")) {
    const int antes = hub_.count(MSG_PROXIMA);
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
      xdo_.key(w, {tecla});
      if (hub_.waitFor(MSG_PROXIMA, antes + 1, 3000)) return hub_.texts(MSG_PROXIMA).value(antes);
    }
    return QStringLiteral("(no next-lesson request)");
  }

  // The next-lesson request the lesson sent by itself, its task done, with no
  // key: its text. `antes` is the count of requests before the last action.
  QString nextLessonAsked(int antes) {
    if (hub_.waitFor(MSG_PROXIMA, antes + 1, 10000)) return hub_.texts(MSG_PROXIMA).value(antes);
    return QStringLiteral("(no next-lesson request)");
  }

  bool skipped_ = false;
  QString configuracao_;
  VirtualDisplay x_;
  PlayerSandbox box_;
  FakeHub hub_{caption::ScriptManager};
  Xdo xdo_{x_.display()};
};

}  // namespace tavelo::test
