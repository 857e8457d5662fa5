#include "common/util/msgbox.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tavelo
