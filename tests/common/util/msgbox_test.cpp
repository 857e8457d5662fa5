#include "common/util/msgbox.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/util/handler_gate.h"
#include "support/recording_msgbox.h"
#include "support/wait.h"

namespace tavelo {
namespace {

TEST(MsgBox, SeamRecordsAndAnswers) {
  test::RecordingMessageBoxes boxes;
  boxes.setNextAnswer(vbNo);
  EXPECT_EQ(MsgBox("Deseja sair?", vbYesNo + vbQuestion, "Tavelo"), vbNo);
  EXPECT_EQ(MsgBox("Fim", vbOKOnly), vbOK);
  EXPECT_EQ(MsgBox("Apagar?", vbYesNo + vbDefaultButton2), vbNo);
  ASSERT_EQ(boxes.shown().size(), 3);
  EXPECT_EQ(boxes.shown()[0].prompt, "Deseja sair?");
  EXPECT_EQ(boxes.shown()[0].title, "Tavelo");
}

// The screen is reached through the shower the forms kit installs; a handler
// or the log file goes first, and with no shower the default button answers.
TEST(MsgBox, ShowerDrawsWhatNoHandlerOrLogTakes) {
  qunsetenv("TAVELO_MSGBOX_LOG");
  QStringList drawn;
  MessageBoxHandler previous = setMessageBoxShower([&drawn](const QString& prompt, int, const QString&) {
    drawn << prompt;
    return vbNo;
  });
  EXPECT_EQ(MsgBox("Deseja sair?", vbYesNo), vbNo);
  EXPECT_EQ(drawn, QStringList{"Deseja sair?"});

  {
    test::RecordingMessageBoxes boxes;
    EXPECT_EQ(MsgBox("Fim", vbOKOnly), vbOK);
    EXPECT_EQ(boxes.shown().size(), 1);
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  qputenv("TAVELO_MSGBOX_LOG", dir.filePath("caixas.log").toUtf8());
  EXPECT_EQ(MsgBox("Apagar?", vbYesNo + vbDefaultButton2), vbNo);
  qunsetenv("TAVELO_MSGBOX_LOG");
  EXPECT_EQ(drawn.size(), 1) << "the handler and the log took the other two";

  setMessageBoxShower(nullptr);
  EXPECT_EQ(MsgBox("Salvar?", vbYesNoCancel), vbYes) << "no shower: the default button";
  EXPECT_EQ(MsgBox("Salvar?", vbYesNoCancel + vbDefaultButton2), vbNo);
  setMessageBoxShower(std::move(previous));
}

// A notice is not waited for and holds nothing: the program's work runs while
// it is up, where a box's waits for it. Handlers and the log see a notice by
// the mark in its style; a box never carries it.
TEST(MsgBox, ANoticeHoldsNothingAndHandlersAndTheLogSeeIt) {
  HandlerGate gate;
  HandlerGate::setProgram(&gate);
  QStringList order;
  const MessageBoxHandler old = setMessageBoxHandler([&](const QString& prompt, int style, const QString&) {
    order << prompt + ((style & vbAviso) ? " (aviso)" : " (caixa)");
    gate.run([&order, prompt] { order << "work during " + prompt; });
    order << prompt + " closes";
    return defaultAnswer(style);
  });
  MsgAviso("Falhou", vbExclamation);
  MsgBox("Pergunta", vbYesNo + vbAviso);
  setMessageBoxHandler(old);
  ASSERT_TRUE(test::waitFor([&] { return order.size() == 6; }, 5000));
  EXPECT_EQ(order, QStringList({"Falhou (aviso)", "work during Falhou", "Falhou closes", "Pergunta (caixa)",
                                "Pergunta closes", "work during Pergunta"}));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString log = dir.filePath("caixas.log");
  qputenv("TAVELO_MSGBOX_LOG", log.toUtf8());
  MsgAviso("Sem disco", vbExclamation, "Gerenciador");
  qunsetenv("TAVELO_MSGBOX_LOG");
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()),
            QStringLiteral("Gerenciador\t%1\tSem disco\n").arg(vbExclamation + vbAviso));
  HandlerGate::setProgram(nullptr);
}

}  // namespace
}  // namespace tavelo
