#include "support/recording_msgbox.h"

namespace tavelo::test {

RecordingMessageBoxes::RecordingMessageBoxes() {
  previous_ = setMessageBoxHandler([this](const QString& prompt, int style, const QString& title) {
    shown_.append({prompt, style, title});
    return answers_.isEmpty() ? defaultAnswer(style) : answers_.takeFirst();
  });
}

RecordingMessageBoxes::~RecordingMessageBoxes() { setMessageBoxHandler(std::move(previous_)); }

}  // namespace tavelo::test
