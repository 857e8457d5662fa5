/*
 * Checks that nativePath turns a Windows-style path into a path on this file system. The drive Q:,
 * in either case, maps to the folder named by TAVELO_DRIVE_Q, and backslashes become slashes. Each
 * part that exists on disk takes the letter case found there, and parts not found keep their
 * writing. The fixture builds a small tree of mixed-case names in a temporary folder and points
 * the drive setting at it.
 */
#include "common/util/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavelo {
namespace {

class NativePath : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = dir_.path();
    // The folders are made with mixed case so that lookups written in other cases must find them
    // by their case on disk.
    QDir(root_).mkpath("Tavelo/Fig/Animais");
    QFile f(root_ + "/Tavelo/RUVO.MDB");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Every path beginning with Q: is expected to resolve under this temporary root.
    qputenv("TAVELO_DRIVE_Q", root_.toUtf8());
  }
  // Unset so that later tests do not see a drive that points into a deleted folder.
  void TearDown() override { qunsetenv("TAVELO_DRIVE_Q"); }
  QTemporaryDir dir_;
  QString root_;
};

TEST_F(NativePath, MapsDriveBackslashesAndCase) {
  // "ruvo.mdb" comes back as the file's own "RUVO.MDB"; the next line shows that a trailing
  // separator is kept.
  EXPECT_EQ(nativePath("Q:\\tavelo\\ruvo.mdb"), root_ + "/Tavelo/RUVO.MDB");
  EXPECT_EQ(nativePath("q:\\TAVELO\\fig\\animais\\"), root_ + "/Tavelo/Fig/Animais/");
  // A path already under the root, with both separator forms, is matched by case in the same way.
  EXPECT_EQ(nativePath(root_ + "\\tavelo/fig"), root_ + "/Tavelo/Fig");
}

TEST_F(NativePath, MissingPartsStayAsWritten) {
  // "Novo" is not on disk, so it and every part after it stay as written, while "tavelo" before it
  // still becomes "Tavelo".
  EXPECT_EQ(nativePath("Q:\\tavelo\\Novo\\Fig\\x.bmp"), root_ + "/Tavelo/Novo/Fig/x.bmp");
  EXPECT_EQ(nativePath("Q:\\nada.txt"), root_ + "/nada.txt");
}

// Media lookups join folders that may leave an empty part ("Fig\\b\\\\x.GIF").
TEST_F(NativePath, DoubledSeparatorsAndMixedForms) {
  // The empty part between the doubled backslashes is dropped, leaving one slash.
  EXPECT_EQ(nativePath("Q:\\TAVELO\\Fig\\\\animais\\"), root_ + "/Tavelo/Fig/Animais/");
  EXPECT_EQ(nativePath(root_ + "/tavelo\\FIG/animais"), root_ + "/Tavelo/Fig/Animais");
  EXPECT_EQ(nativePath("Q:\\falta\\FIG\\x.bmp"), root_ + "/falta/FIG/x.bmp");
}

TEST_F(NativePath, OtherForms) {
  // A network path keeps its two leading slashes, an empty path stays empty, and a relative path
  // only has its separators turned.
  EXPECT_EQ(nativePath("\\\\servidor\\pasta\\a.txt"), "//servidor/pasta/a.txt");
  EXPECT_EQ(nativePath(""), "");
  EXPECT_EQ(nativePath("relativo\\a.txt"), "relativo/a.txt");
}

}  // namespace
}  // namespace tavelo
