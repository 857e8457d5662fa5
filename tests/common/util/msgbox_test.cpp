#include "common/util/msgbox.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/recording_msgbox.h"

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

}  // namespace
}  // namespace tavelo
