// The installer's file operations on small trees: what they copy, keep and
// refuse, and that a link is never followed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "setup/core/folder_ops.h"
#include "tests/setup/setup_fixture.h"

namespace tavelo::setup {
namespace {

using test::SetupFixture;

// de is the source, para the destination and fora a sibling that only links reach, so a write
// through a link would show up in fora.
class FolderOps : public ::testing::Test {
 protected:
  QString de() const { return dir.path() + "/de"; }
  QString para() const { return dir.path() + "/para"; }
  QString fora() const { return dir.path() + "/fora"; }
  void SetUp() override {
    for (const QString& p : {de(), para(), fora()}) QDir().mkpath(p);
  }
  QTemporaryDir dir;
};

TEST_F(FolderOps, CopyFolderMergesIgnoringCaseAndReplacesLinks) {
  // The destination already holds arqs in another letter case, with a read-only LEIA.TXT, a file
  // of its own and links named a.txt and Jogos that point into fora.
  SetupFixture::grava(de() + "/ARQS/leia.txt", "novo");
  SetupFixture::grava(de() + "/ARQS/sub/b.txt", "b");
  SetupFixture::grava(de() + "/Jogos/jogo.txt", "jogo");
  SetupFixture::grava(de() + "/a.txt", "a novo");
  SetupFixture::grava(fora() + "/x.txt", "x");
  ASSERT_TRUE(QFile::link(fora() + "/x.txt", de() + "/atalho.txt"));  // a link on the disc is left out
  SetupFixture::grava(para() + "/arqs/LEIA.TXT", "velho", 0444);
  SetupFixture::grava(para() + "/arqs/meu.txt", "meu");
  SetupFixture::grava(fora() + "/a.txt", "de fora", 0444);
  ASSERT_TRUE(QFile::link(fora() + "/a.txt", para() + "/a.txt"));
  ASSERT_TRUE(QFile::link(fora(), para() + "/Jogos"));

  Falha falha;
  ASSERT_TRUE(copyFolder(OpenFolder::open(de()), OpenFolder::open(para()), &falha))
      << falha.caminho.toStdString();
  // atalho.txt is absent, and the existing lowercase folder arqs and the file name LEIA.TXT keep
  // their destination spelling while the file takes the source's content.
  EXPECT_EQ(SetupFixture::arvore(para()),
            (QStringList{"Jogos", "Jogos/jogo.txt", "a.txt", "arqs", "arqs/LEIA.TXT", "arqs/meu.txt",
                         "arqs/sub", "arqs/sub/b.txt"}));
  EXPECT_EQ(SetupFixture::le(para() + "/arqs/LEIA.TXT"), "novo");
  EXPECT_EQ(SetupFixture::le(para() + "/arqs/meu.txt"), "meu");
  EXPECT_EQ(SetupFixture::le(para() + "/a.txt"), "a novo");
  EXPECT_FALSE(QFileInfo(para() + "/a.txt").isSymLink());
  EXPECT_FALSE(QFileInfo(para() + "/Jogos").isSymLink());
  EXPECT_EQ(SetupFixture::arvore(fora()), (QStringList{"a.txt", "x.txt"}));
  EXPECT_EQ(SetupFixture::le(fora() + "/a.txt"), "de fora");
}

TEST_F(FolderOps, CopyFolderStopsAtTheFirstFailure) {
  SetupFixture::grava(de() + "/a/1.txt", "1");
  SetupFixture::grava(de() + "/b/2.txt", "2");
  // A plain file named like the source folder a makes the copy fail with ENOTDIR; b is missing
  // afterwards, so nothing after the failure is copied.
  SetupFixture::grava(para() + "/a", "um arquivo");
  Falha falha;
  EXPECT_FALSE(copyFolder(OpenFolder::open(de()), OpenFolder::open(para()), &falha));
  EXPECT_EQ(falha.caminho, para() + "/a");
  EXPECT_EQ(falha.erro, ENOTDIR);
  EXPECT_FALSE(QFileInfo::exists(para() + "/b"));

  Falha semOrigem;
  // open reports a missing folder through its Falha argument with the path and errno, and returns
  // an unopened folder.
  EXPECT_FALSE(OpenFolder::open(de() + "/nada", &semOrigem).isOpen());
  EXPECT_EQ(semOrigem.caminho, de() + "/nada");
  EXPECT_EQ(semOrigem.erro, ENOENT);
}

TEST_F(FolderOps, WriteNewRefusesAnyExistingNameAndMakesNoFolder) {
  SetupFixture::grava(de() + "/a.desktop", "[Desktop Entry]\n", 0644);
  SetupFixture::grava(para() + "/existe.desktop", "meu");
  ASSERT_TRUE(QFile::link(fora() + "/nao-existe", para() + "/quebrado.desktop"));
  const OpenFolder origem = OpenFolder::open(de());
  const OpenFolder destino = OpenFolder::open(para());
  const int fd = openSource(origem, "a.desktop");
  ASSERT_GE(fd, 0);

  Falha falha;
  // Every refusal here reuses the same Falha, and only the first has its errno checked.
  EXPECT_FALSE(writeNew(fd, destino, "existe.desktop", S_IXUSR, &falha));
  EXPECT_EQ(falha.erro, EEXIST);
  // A dangling link counts as an existing name: it is refused, and its target is not created.
  EXPECT_FALSE(writeNew(fd, destino, "quebrado.desktop", S_IXUSR, &falha));
  EXPECT_FALSE(QFileInfo::exists(fora() + "/nao-existe"));
  // The destination folder is missing, and writeNew fails without creating it.
  EXPECT_FALSE(writeNew(fd, OpenFolder::open(para() + "/falta"), "a.desktop", 0, &falha));
  EXPECT_FALSE(QFileInfo::exists(para() + "/falta"));

  EXPECT_TRUE(writeNew(fd, destino, "novo.desktop", S_IXUSR, &falha));
  EXPECT_TRUE(writeNew(fd, destino, "outro.desktop", 0, &falha));  // the source is read from its start again
  ::close(fd);
  EXPECT_EQ(SetupFixture::le(para() + "/existe.desktop"), "meu");
  EXPECT_EQ(SetupFixture::le(para() + "/novo.desktop"), "[Desktop Entry]\n");
  EXPECT_EQ(SetupFixture::le(para() + "/outro.desktop"), "[Desktop Entry]\n");
  // The mode bits passed to writeNew are set on the new file.
  EXPECT_TRUE(SetupFixture::modo(para() + "/novo.desktop") & S_IXUSR);
  EXPECT_EQ(SetupFixture::arvore(para()),
            (QStringList{"existe.desktop", "novo.desktop", "outro.desktop", "quebrado.desktop"}));
}

TEST_F(FolderOps, ClearReadOnlyReachesEverythingButLinks) {
  // Files and folders are made read-only, and two links lead into fora, whose own folder is also
  // read-only.
  SetupFixture::grava(para() + "/a/b/c.txt", "c", 0444);
  SetupFixture::grava(para() + "/a/.oculto", "o", 0444);
  SetupFixture::grava(fora() + "/d.txt", "d", 0444);
  ASSERT_TRUE(QFile::link(fora() + "/d.txt", para() + "/a/d.txt"));
  ASSERT_TRUE(QFile::link(fora(), para() + "/a/fora"));
  ::chmod(QFile::encodeName(fora()).constData(), 0555);
  ::chmod(QFile::encodeName(para() + "/a/b").constData(), 0555);
  ::chmod(QFile::encodeName(para() + "/a").constData(), 0555);

  int pastas = 0;
  // The callback runs once for each folder entered; the link a/fora is not counted, so only para,
  // a and a/b are.
  clearReadOnly(OpenFolder::open(para()), [&] { ++pastas; });
  EXPECT_EQ(pastas, 3);  // para, a, a/b
  for (const char* p : {"/a", "/a/b", "/a/b/c.txt", "/a/.oculto"}) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(SetupFixture::modo(para() + p) & S_IWUSR);
  }
  // The modes in fora stay as they were, so neither link was followed.
  EXPECT_EQ(SetupFixture::modo(fora() + "/d.txt"), 0444);
  EXPECT_EQ(SetupFixture::modo(fora()), 0555);
  ::chmod(QFile::encodeName(fora()).constData(), 0755);
}

}  // namespace
}  // namespace tavelo::setup
