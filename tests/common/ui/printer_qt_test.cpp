// The printer back end's dialogs are modal waits: a message of another program
// that arrives while one is open is handled once it has closed, once.
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/ui/printer_qt.h"
#include "common/util/handler_gate.h"
#include "support/wait.h"

namespace tavelo {
namespace {

TEST(PrinterQt, AMessageWhileThePageSetupIsOpenRunsAfterItHasClosed) {
  PrinterQt impressora;
  HandlerGate& gate = HandlerGate::program();
  QStringList ordem;
  bool respondida = false;
  QObject dono;
  QTimer::singleShot(0, &dono, [&] {
    respondida = gate.deliver(
        2069,
        [&] {
          ordem << "2069";
          return true;
        },
        [] { return true; });
    ordem << "while open";
    auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr) << "the page set-up dialog is not open";
    dialogo->reject();
  });
  EXPECT_FALSE(impressora.pageSetup(nullptr));
  ordem << "closed";
  ASSERT_TRUE(test::waitFor([&] { return ordem.size() >= 3; }, 10000)) << ordem.join(", ").toStdString();
  EXPECT_TRUE(respondida);
  EXPECT_EQ(ordem, QStringList({"while open", "closed", "2069"}));
}

}  // namespace
}  // namespace tavelo
