#pragma once
// A message-box double for tests: records every box that would have been shown
// and answers from a queue (the box's default button when the queue is empty).
// Installed for its lifetime.
#include <QList>
#include <QString>

#include "common/util/msgbox.h"

namespace tavelo::test {

struct ShownBox {
  QString prompt;
  int style = 0;
  QString title;
};

class RecordingMessageBoxes {
 public:
  RecordingMessageBoxes();
  ~RecordingMessageBoxes();
  RecordingMessageBoxes(const RecordingMessageBoxes&) = delete;
  RecordingMessageBoxes& operator=(const RecordingMessageBoxes&) = delete;

  void setNextAnswer(int answer) { answers_.append(answer); }
  const QList<ShownBox>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

 private:
  QList<ShownBox> shown_;
  QList<int> answers_;
  MessageBoxHandler previous_;
};

}  // namespace tavelo::test
