/*
 * Swaps in a recording message-box handler for the object's lifetime and restores the previous
 * handler on destruction, so nested instances must end in reverse order.
 */
#include "support/recording_msgbox.h"

namespace tavelo::test {

RecordingMessageBoxes::RecordingMessageBoxes() {
  previous_ = setMessageBoxHandler([this](const QString& prompt, int style, const QString& title) {
    shown_.append({prompt, style, title});
    if (const auto a = whileOpen_.find(prompt); a != whileOpen_.end()) {
      // The action is moved out and erased before it runs, so it fires only once, even if it opens
      // a box with the same prompt.
      const auto action = std::move(a->second);
      whileOpen_.erase(a);
      action();
    }
    return answers_.isEmpty() ? defaultAnswer(style) : answers_.takeFirst();
  });
}

RecordingMessageBoxes::~RecordingMessageBoxes() { setMessageBoxHandler(std::move(previous_)); }

QStringList RecordingMessageBoxes::prompts() const {
  QStringList p;
  for (const ShownBox& box : shown_) p << box.prompt;
  return p;
}

}  // namespace tavelo::test
