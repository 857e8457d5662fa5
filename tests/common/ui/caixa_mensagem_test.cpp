// The message boxes as the forms kit draws them: on top of every window; a
// box waits for its button while the program's gate holds what comes in,
// which then runs after it, in order and once; a notice waits for nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "common/util/handler_gate.h"
#include "common/util/msgbox.h"
#include "support/wait.h"

namespace tavelo {
namespace {

// The boxes are drawn, not answered by a handler or written to a log.
class CaixaDesenhada : public ::testing::Test {
 protected:
  void SetUp() override {
    handler_ = setMessageBoxHandler({});
    log_ = qgetenv("TAVELO_MSGBOX_LOG");
    qunsetenv("TAVELO_MSGBOX_LOG");
    HandlerGate::setProgram(&gate);
  }
  void TearDown() override {
    HandlerGate::setProgram(nullptr);
    if (!log_.isEmpty()) qputenv("TAVELO_MSGBOX_LOG", log_);
    setMessageBoxHandler(std::move(handler_));
  }
  HandlerGate gate;

 private:
  MessageBoxHandler handler_;
  QByteArray log_;
};

// While the box waits for its button, two messages come: each is taken, runs
// after the box has closed, in order, once; the button pressed is the answer.
TEST_F(CaixaDesenhada, ABoxHoldsWhatComesAndItRunsAfterInOrderOnce) {
  QStringList order;
  bool onTop = false, modal = false;
  QList<bool> told;
  QTimer person;
  person.setSingleShot(true);
  QObject::connect(&person, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    onTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
    modal = box->isModal();
    for (const quint32 code : {2069u, 2109u})
      told << gate.deliver(
          code,
          [&order, code] {
            order << QString::number(code);
            return true;
          },
          [] { return true; });
    order << "box open";
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
  });
  person.start(0);
  EXPECT_EQ(MsgBox(QStringLiteral("Deseja salvar?"), vbYesNo + vbQuestion), vbNo);
  order << "box closed";
  ASSERT_TRUE(test::waitFor([&] { return order.size() >= 4; }, 5000));
  QCoreApplication::processEvents();
  EXPECT_EQ(order, QStringList({"box open", "box closed", "2069", "2109"}));
  EXPECT_EQ(told, (QList<bool>{true, true}));
  EXPECT_TRUE(onTop);
  EXPECT_TRUE(modal);
  EXPECT_FALSE(gate.busy());
}

// A notice is up on top, not modal, holds nothing while it is up, and goes
// with its button.
TEST_F(CaixaDesenhada, ANoticeWaitsForNothingAndGoesWithItsButton) {
  MsgAviso(QStringLiteral("As respostas ainda não foram gravadas."), vbExclamation);
  QPointer<QMessageBox> aviso;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w);
        box && box->isVisible() && box->text() == QStringLiteral("As respostas ainda não foram gravadas."))
      aviso = box;
  ASSERT_TRUE(aviso);
  EXPECT_FALSE(aviso->isModal());
  EXPECT_TRUE(aviso->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(aviso->icon(), QMessageBox::Warning);
  EXPECT_FALSE(gate.busy());
  bool ran = false;
  EXPECT_TRUE(gate.run([&] { ran = true; }));
  EXPECT_TRUE(ran);
  QTest::mouseClick(aviso->button(QMessageBox::Ok), Qt::LeftButton);
  EXPECT_TRUE(test::waitFor([&] { return aviso.isNull(); }, 5000));
}

}  // namespace
}  // namespace tavelo
