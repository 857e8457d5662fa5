#pragma once
// A runner double for the outline tool: it leaves its answer on the clipboard
// (none, as its "Cancelar" does, for an empty one).
#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <utility>

#include "common/util/launcher.h"

namespace tavelo::player::test {

class OutlineTool : public RecordingProgramRunner {
 public:
  explicit OutlineTool(QString resposta) : resposta_(std::move(resposta)) {}
  bool run(const ProgramCall& call) override {
    RecordingProgramRunner::run(call);
    if (resposta_.isEmpty()) {
      QGuiApplication::clipboard()->clear();
    } else {
      QGuiApplication::clipboard()->setText(resposta_);
    }
    return true;
  }

 private:
  QString resposta_;
};

}  // namespace tavelo::player::test
