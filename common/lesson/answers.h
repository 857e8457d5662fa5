#pragma once
// Counting a logged run's answers (LG_Resp) for the performance sheets, charts
// and gauges of the block runner and the lesson runner.
#include <QString>

namespace tavelo {

struct AnswerCounts {
  int right = 0;
  int wrong = 0;
};

// The answers are what follows the first "<rot>" of the text (a block runner's
// row: discipline, "<disc>", script, "<rot>", answers), or the whole text when
// it holds none (the script manager's rows). They are the collected answer
// texts, each ended by ":"; of each only its leading records count, a record
// being the seconds (a whole number), ",A" (right) or ",E" (wrong), with two
// players "," and the pupil's name, then ";". A letter A or E in the
// activity's extra text, a name or anywhere else counts nothing.
AnswerCounts countAnswers(const QString& lgResp);

}  // namespace tavelo
