#pragma once
// The fixture of the block runner's window tests: the program on the offscreen
// screen with stand-ins for the other programs (the manager's window among
// them), its message boxes recorded, started on level F1.
#include <gtest/gtest.h>

#include "blocks/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "support/recording_msgbox.h"
#include "tests/blocks/blocks_fixture.h"

namespace tavelo::blocks {

class ProgramaNaTela : public ::testing::Test {
 protected:
  void SetUp() override { manager = programs.addWindow(caption::ScriptManager); }

  bool start(const QString& extra = QString()) {
    programa.setSaida([this] { ended = true; });
    boxes.setNextAnswer(vbYes);  // the manager's window is there: go on
    return programa.Main("/CD /NIVEL:F1 /CFG:" + inst.cfg() + extra);
  }

  mDravin& st() { return programa.estado(); }

  test::Instalacao inst;
  tavelo::test::RecordingMessageBoxes boxes;
  test::FakePrograms programs;
  qint32 manager = 0;
  bool ended = false;
  Program programa{&programs};
};

}  // namespace tavelo::blocks
