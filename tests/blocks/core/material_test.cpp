// The outside programs of the main screen started from argument vectors: a
// suite folder whose name holds blanks (and a blank before a "/") stays one
// argument, and the program is the one of that folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "blocks/core/material.h"
#include "common/util/launcher.h"
#include "tests/blocks/blocks_fixture.h"

namespace tavelo::blocks {
namespace {

class Material : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(suite + "/exe"));
    for (const char* nome : {"Tromil.exe", "tromil", "Tavelo2001.exe", "tavelo2001"}) {
      QFile f(suite + "/exe/" + nome);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
  }
  test::Instalacao inst;
  // Split as one text, "/dados" after a blank would start an item of its own.
  QString suite = inst.path("Escola /dados x/TAVELO2001");
  RecordingProgramRunner runner;
};

TEST_F(Material, TheDrawingProgramGetsTheSuitesConfigurationWhole) {
  ASSERT_TRUE(chamaDesenho({QString(), QString(), suite}, "ignorado"));
  ASSERT_EQ(runner.calls.size(), 1);
  EXPECT_EQ(runner.calls[0].program, suite + "/exe/tromil");
  EXPECT_EQ(runner.calls[0].arguments, (QStringList{"/cfg:" + suite + "\\ruvo_cnf.txt", "/user:"}));
}

TEST_F(Material, TheLauncherGetsTheLevel) {
  ASSERT_TRUE(chamaLancador({QString(), QString(), suite}, "F1"));
  ASSERT_EQ(runner.calls.size(), 1);
  EXPECT_EQ(runner.calls[0].program, suite + "/exe/tavelo2001");
  EXPECT_EQ(runner.calls[0].arguments, QStringList{"/BLOCO:F1"});
}

}  // namespace
}  // namespace tavelo::blocks
