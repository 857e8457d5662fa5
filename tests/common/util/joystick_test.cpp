// The joystick layer as forms see it, on a stick the test plugs in and moves:
// polled only while an enabled JoyStick exists, the state code at the first
// poll and at each change, the axes at every poll while a stick is there.
#include "common/util/joystick.h"

#include <QList>
#include <QPoint>

#include <gtest/gtest.h>

#include "support/wait.h"

namespace tavelo {
namespace {

// What one form's JoyStick1 reported.
struct Form {
  explicit Form(QObject* pai = nullptr) : stick(new JoyStick(pai)) {
    QObject::connect(stick, &JoyStick::Evento9, [this](int c) { estados << c; });
    QObject::connect(stick, &JoyStick::Evento10, [this](int x, int y) { eixos << QPoint(x, y); });
  }
  JoyStick* stick;
  QList<int> estados;
  QList<QPoint> eixos;
};

TEST(Joystick, StateAtTheFirstPollAndAtEachChangeAxesAtEveryPoll) {
  RecordingJoystick dispositivo;
  EXPECT_FALSE(joystickPolling());
  QObject dono;
  Form f(&dono);
  EXPECT_TRUE(joystickPolling());
  ASSERT_TRUE(test::waitFor([&] { return !f.estados.isEmpty(); }, 2000));
  EXPECT_EQ(f.estados, QList<int>{1});
  EXPECT_TRUE(f.eixos.isEmpty());

  dispositivo.attach(0, 65535);
  ASSERT_TRUE(test::waitFor([&] { return f.eixos.size() >= 3; }, 3000));
  EXPECT_EQ(f.estados, (QList<int>{1, 0}));
  // A stick held in one place keeps reporting it.
  for (const QPoint& p : f.eixos) EXPECT_EQ(p, QPoint(0, 65535));

  dispositivo.move(JoystickCentre, JoystickCentre);
  ASSERT_TRUE(test::waitFor([&] { return f.eixos.last() == QPoint(32768, 32768); }, 2000));
  dispositivo.detach();
  ASSERT_TRUE(test::waitFor([&] { return f.estados.size() == 3; }, 2000));
  EXPECT_EQ(f.estados, (QList<int>{1, 0, 1}));
  const qsizetype eixos = f.eixos.size();
  const int leituras = dispositivo.reads;
  ASSERT_TRUE(test::waitFor([&] { return dispositivo.reads >= leituras + 2; }, 2000));
  EXPECT_EQ(f.eixos.size(), eixos);
  EXPECT_EQ(f.estados.size(), 3);
}

TEST(Joystick, OnlyEnabledSticksArePolledAndAReEnabledOneHearsTheStateAgain) {
  RecordingJoystick dispositivo;
  dispositivo.attach();
  Form a, b;
  ASSERT_TRUE(test::waitFor([&] { return !a.eixos.isEmpty() && !b.eixos.isEmpty(); }, 2000));
  EXPECT_EQ(a.estados, QList<int>{0});
  EXPECT_EQ(b.estados, QList<int>{0});

  // Switched off at the form's completion: nothing more reaches it.
  a.stick->setEnabled(false);
  const qsizetype visto = a.eixos.size();
  ASSERT_TRUE(test::waitFor([&] { return b.eixos.size() >= visto + 3; }, 2000));
  EXPECT_EQ(a.eixos.size(), visto);

  b.stick->setEnabled(false);
  EXPECT_FALSE(joystickPolling());
  const int leituras = dispositivo.reads;
  a.stick->setEnabled(true);
  EXPECT_TRUE(joystickPolling());
  ASSERT_TRUE(test::waitFor([&] { return a.estados.size() == 2; }, 2000));
  EXPECT_EQ(a.estados, (QList<int>{0, 0}));
  EXPECT_GT(dispositivo.reads, leituras);
  delete a.stick;
  delete b.stick;
  EXPECT_FALSE(joystickPolling());
}

TEST(Joystick, AHandlerMayUnloadItsFormAndNoBackEndIsNoStick) {
  RecordingJoystick dispositivo;
  dispositivo.attach();
  auto* dono = new QObject;
  Form primeiro(dono), segundo;
  QObject::connect(primeiro.stick, &JoyStick::Evento9, dono, [&] { dono->deleteLater(); });
  QObject::connect(primeiro.stick, &JoyStick::Evento9, [&] {
    delete segundo.stick;
    segundo.stick = nullptr;
  });
  ASSERT_TRUE(test::waitFor([&] { return segundo.stick == nullptr; }, 2000));
  EXPECT_TRUE(segundo.eixos.isEmpty());

  setJoystickBackend(nullptr);
  Form sem;
  ASSERT_TRUE(test::waitFor([&] { return !sem.estados.isEmpty(); }, 2000));
  EXPECT_EQ(sem.estados, QList<int>{1});
  EXPECT_EQ(setJoystickBackend(&dispositivo), nullptr);
  delete sem.stick;
}

}  // namespace
}  // namespace tavelo
