// The bounded wait for a started program's window: answered at once when the
// window is there, later from the event loop when it comes, with 0 when it
// does not come in time, and never once its context has gone.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

#include "common/transport/mod_kestal.h"
#include "common/util/window_wait.h"
#include "peer_fixture.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

class WindowWaitTest : public TransportTest {
 protected:
  QObject context;
  std::optional<qint32> answer;
  int answers = 0;
  void wait(const QString& caption, int modo, int timeoutMs) {
    waitForWindow(caption, modo, timeoutMs, &context, [this](qint32 h) {
      answer = h;
      ++answers;
    });
  }
};

TEST_F(WindowWaitTest, AWindowAlreadyThereOrNoTimeIsAnsweredInsideTheCall) {
  wait(QStringLiteral("Test sender"), 2, 5000);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, own);
  wait(QStringLiteral("Test se"), 0, 5000);
  EXPECT_EQ(*answer, own);
  wait(QStringLiteral("Nobody"), 2, 0);
  EXPECT_EQ(*answer, 0);
  EXPECT_EQ(answers, 3);
}

// The window published later is found; meanwhile the call has returned and
// this program's own timers keep firing.
TEST_F(WindowWaitTest, AWindowThatComesLaterIsAnsweredFromTheEventLoop) {
  QWidget late;
  late.setWindowTitle(QStringLiteral("Janela tardia"));
  qint32 published = 0;
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(10);
  QObject dono;
  QTimer::singleShot(300, &dono, [&] { published = ModKestal::handleOf(&late); });

  wait(QStringLiteral("Janela tardia"), 2, 20000);
  EXPECT_FALSE(answer.has_value());
  ASSERT_TRUE(waitFor([&] { return answer.has_value(); }, 20000));
  EXPECT_NE(published, 0);
  EXPECT_EQ(*answer, published);
  EXPECT_GE(ticks, 5);
  // Answered once: later polls do not call again.
  waitFor([] { return false; }, 200);  // twenty polls of 10 ms: a second answer would come within them
  EXPECT_EQ(answers, 1);
}

TEST_F(WindowWaitTest, NoWindowInTimeIsAnsweredWithZeroOnce) {
  QElapsedTimer clock;
  clock.start();
  wait(QStringLiteral("Nunca"), 2, 300);
  ASSERT_TRUE(waitFor([&] { return answer.has_value(); }, 20000));
  EXPECT_EQ(*answer, 0);
  EXPECT_GE(clock.elapsed(), 250);
  waitFor([] { return false; }, 200);  // twenty polls of 10 ms: a second answer would come within them
  EXPECT_EQ(answers, 1);
}

TEST_F(WindowWaitTest, AGoneContextIsNeverAnswered) {
  auto gone = std::make_unique<QObject>();
  bool called = false;
  waitForWindow(QStringLiteral("Nunca"), 2, 200, gone.get(), [&](qint32) { called = true; });
  gone.reset();
  waitFor([] { return false; }, 500);  // past the 200 ms limit: a call left behind would come within it
  EXPECT_FALSE(called);
}

}  // namespace
