// The allowed-scripts selection: ticking starts a new list, clearing it asks
// and stores the list in "RotSelec.cfg" or brings the stored one back, and a
// write that fails is said.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "blocks/core/blocks_core.h"
#include "support/recording_msgbox.h"
#include "tests/blocks/blocks_fixture.h"

namespace tavelo::blocks {
namespace {

class SelecaoBox : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(core.LeParametros("/CD /NIVEL:F1 /CFG:" + inst.cfg())); }
  QByteArray arquivo(const QString& f) {
    QFile i(f);
    return i.open(QIODevice::ReadOnly) ? i.readAll() : QByteArray("<none>");
  }
  mDravin& st() { return core.estado(); }

  test::Instalacao inst;
  tavelo::test::RecordingMessageBoxes boxes;
  test::FakePrograms programs;
  NoHost host;
  BlocksCore core{host, programs};
};

TEST_F(SelecaoBox, ClickedScriptsAreStoredOnYesAndOnlyTheyRun) {
  st().RoteirosSelecionados = "1\r\n";
  core.chkSelec(true);
  EXPECT_TRUE(st().SelecionandoRoteiros);
  EXPECT_EQ(st().RoteirosSelecionados, "");
  st().RoteirosSelecionados = "5\r\n7\r\n";  // what two clicks on the script window append
  boxes.setNextAnswer(vbYes);
  core.chkSelec(false);
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].title, "Substituição da Lista");
  EXPECT_EQ(boxes.shown()[0].prompt, "Confirma a substituição da lista dos Roteiros Selecionado");
  EXPECT_EQ(arquivo(inst.dados() + "/RotSelec.cfg"), "5\r\n7\r\n");
  EXPECT_EQ(st().RoteirosSelecionados, "5\r\n7\r\n");
  EXPECT_FALSE(st().SelecionandoRoteiros);
}

TEST_F(SelecaoBox, NoBringsTheStoredListBackAndAnEmptyListAllowsAll) {
  test::Instalacao::escreve(inst.dados() + "/RotSelec.cfg", "9\r\n");
  core.chkSelec(true);
  st().RoteirosSelecionados = "5\r\n";
  boxes.setNextAnswer(vbNo);
  core.chkSelec(false);
  EXPECT_EQ(st().RoteirosSelecionados, "9\r\n");

  core.chkSelec(true);
  boxes.setNextAnswer(vbYes);
  core.chkSelec(false);
  EXPECT_EQ(boxes.shown().last().title, "Exclusão da Lista");
  EXPECT_EQ(arquivo(inst.dados() + "/RotSelec.cfg"), "") << "an empty file: every script is allowed";
  EXPECT_EQ(st().RoteirosSelecionados, "");
}

TEST_F(SelecaoBox, AFailedWriteIsSaidAndTheStoredListComesBack) {
  // A folder where the file should be: no write can succeed, whoever runs the test.
  ASSERT_TRUE(QDir().mkpath(inst.dados() + "/RotSelec.cfg"));
  test::Instalacao::escreve(inst.sistema() + "/TAVELO2001/RotSelec.cfg", "9\r\n");
  core.chkSelec(true);
  st().RoteirosSelecionados = "5\r\n";
  boxes.setNextAnswer(vbYes);
  core.chkSelec(false);
  ASSERT_EQ(boxes.shown().size(), 2);
  EXPECT_TRUE(
      boxes.shown()[1].prompt.startsWith("Não foi possível gravar a lista dos Roteiros Selecionados"));
  EXPECT_EQ(st().RoteirosSelecionados, "9\r\n") << "the list stored before is the one in force";
}

}  // namespace
}  // namespace tavelo::blocks
