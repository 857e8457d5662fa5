#pragma once
// A message-box double for tests: records every box that would have been shown
// and answers from a queue (the box's default button when the queue is empty).
// Installed for its lifetime. A box may deliver messages while it is open:
// an action set for its prompt runs once, the first time that box shows.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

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
  // The answers of the next boxes, in order, in place of any still waiting.
  void setAnswers(QList<int> answers) { answers_ = std::move(answers); }
  const QList<ShownBox>& shown() const { return shown_; }
  QStringList prompts() const;
  void clear() { shown_.clear(); }
  // Runs action while the box with this prompt is open, before it is answered.
  void whileOpen(const QString& prompt, std::function<void()> action) {
    whileOpen_[prompt] = std::move(action);
  }

 private:
  QList<ShownBox> shown_;
  QList<int> answers_;
  std::map<QString, std::function<void()>> whileOpen_;
  MessageBoxHandler previous_;
};

}  // namespace tavelo::test
