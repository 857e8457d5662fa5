// The private folder of printed pages: its own folder for this user, names
// that never collide, pages in the encoding asked, files and folder gone at
// the end, and a folder that cannot be made giving empty names.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/util/page_folder.h"
#include "common/util/scoped_env.h"

namespace tavelo {
namespace {

// Reads a whole file as bytes; a file that cannot be opened gives a marker text instead, so a
// missing page fails the comparison rather than passing as empty.
QByteArray conteudo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

TEST(PageFolder, PagesGoToAFolderOfTheirOwnThatGoesWithIt) {
  // These names are kept outside the block so the checks after the PageFolder is destroyed can
  // show that its page and folder are gone.
  QString pasta, pagina, figura;
  {
    PageFolder p;
    pagina = p.writePage("<HTML> \r\n<TITLE>x</TITLE>\r\nÁ");
    figura = p.newFile(".PNG");
    pasta = p.folder();
    ASSERT_FALSE(pagina.isEmpty());
    // The default folder is a new folder beneath the temporary place, not the temporary place
    // itself.
    EXPECT_NE(QFileInfo(pasta).canonicalFilePath(), QFileInfo(QDir::tempPath()).canonicalFilePath());
    EXPECT_EQ(QFileInfo(pagina).absolutePath(), pasta);
    EXPECT_EQ(QFileInfo(figura).absolutePath(), pasta);
    EXPECT_TRUE(pagina.endsWith(".HTML"));
    EXPECT_NE(p.writePage("<HTML>"), pagina) << "each page is a new file";
    EXPECT_EQ(QFileInfo(pasta).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions())
        << "the folder is this user's alone";
    // By default a page is UTF-8: a charset META goes just before the TITLE tag, and the Á is
    // written as its two UTF-8 bytes.
    EXPECT_EQ(conteudo(pagina),
              QByteArray("<HTML> \r\n<META charset=\"utf-8\"><TITLE>x</TITLE>\r\n\xc3\x81"));
  }
  EXPECT_FALSE(QFileInfo::exists(pagina));
  EXPECT_FALSE(QFileInfo::exists(pasta));
}

TEST(PageFolder, AnsiPagesWithNumberedNamesAreRemovedOnRequestAndTheFolderStays) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const test::ScopedEnv tmpdir("TMPDIR", QFile::encodeName(temp.path()));
  QString pasta;
  {
    // A name ending in XXXXXX, four-digit page numbers and no UTF-8, so each character is written
    // as one byte, as the expected ç and ã bytes below show.
    PageFolder p({.name = QStringLiteral("vudero-XXXXXX"), .digits = 4, .utf8 = false});
    pasta = p.folder();
    // With TMPDIR pointed at the temporary directory, the folder is made directly inside it.
    EXPECT_EQ(QFileInfo(pasta).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(pasta).fileName().startsWith("vudero-")) << pasta.toStdString();
    const QString primeira = p.writePage("<HTML><TITLE>x</TITLE><B>Ação</B>");
    // With four digits the first number, 1, is padded to 0001.
    EXPECT_EQ(QFileInfo(primeira).fileName(), "TMP0001.HTML");
    EXPECT_EQ(conteudo(primeira), QByteArray("<HTML><TITLE>x</TITLE><B>A\xe7\xe3o</B>"))
        << "no charset added";
    const QString segunda = p.writePage("y");
    EXPECT_EQ(p.files(), QStringList({primeira, segunda}));
    p.removeFiles();
    EXPECT_FALSE(QFile::exists(primeira));
    EXPECT_FALSE(QFile::exists(segunda));
    EXPECT_TRUE(p.files().isEmpty());
    EXPECT_TRUE(QDir(pasta).exists());
    const QString terceira = p.writePage("z");
    // Numbering goes on after removeFiles: pages 1 and 2 were deleted, so the next page is number
    // 3.
    EXPECT_EQ(QFileInfo(terceira).fileName(), "TMP0003.HTML") << "a removed name is not handed out again";
    EXPECT_EQ(conteudo(terceira), "z");
  }
  EXPECT_FALSE(QFileInfo::exists(pasta));
  EXPECT_TRUE(QDir(temp.path()).isEmpty()) << "nothing left behind";
}

TEST(PageFolder, NamesNeverCollideWithinAFolderOrBetweenFolders) {
  PageFolder a;
  PageFolder b;
  ASSERT_FALSE(a.folder().isEmpty());
  // Two PageFolders in one process get different folders even though both use the default name.
  EXPECT_NE(a.folder(), b.folder()) << "two programs with the same folder name";
  // 15 is the length of "tavelo-paginas-", the default name's fixed part.
  EXPECT_EQ(QFileInfo(a.folder()).fileName().left(15), "tavelo-paginas-");
  // A file already there under the next name is skipped, not overwritten.
  QFile outro(QDir(a.folder()).filePath("TMP1.PNG"));
  ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
  outro.write("outro");
  outro.close();
  const QString figura = a.newFile(".PNG");
  // TMP1.PNG was already there, so number 1 is skipped and the picture gets 2; the page after it
  // gets 3, so pictures and pages share one count.
  EXPECT_EQ(QFileInfo(figura).fileName(), "TMP2.PNG");
  const QString pagina = a.writePage("p");
  EXPECT_EQ(QFileInfo(pagina).fileName(), "TMP3.HTML");
  EXPECT_EQ(conteudo(outro.fileName()), "outro");
  // files() lists only what this folder handed out, not the file made by hand.
  EXPECT_EQ(a.files(), QStringList({figura, pagina}));
}

TEST(PageFolder, WithoutANameTheFolderIsNamedAfterTheProgram) {
  // An empty name makes the folder take the application's name and a dash as its start.
  PageFolder p({.name = QString(), .utf8 = false});
  ASSERT_FALSE(p.folder().isEmpty());
  EXPECT_TRUE(QFileInfo(p.folder()).fileName().startsWith(QCoreApplication::applicationName() + "-"))
      << p.folder().toStdString();
}

TEST(PageFolder, AFolderThatCannotBeMadeGivesEmptyNames) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  // The temporary place is a file: nothing can be made under it.
  const QString arquivo = QDir(temp.path()).filePath("arquivo");
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // TMPDIR names a plain file, so making any folder under it fails.
  const test::ScopedEnv tmpdir("TMPDIR", QFile::encodeName(arquivo));
  // Both the default options and the empty-name form must give empty names when the folder cannot
  // be made.
  for (const PageFolder::Options& forma :
       {PageFolder::Options{}, PageFolder::Options{.name = QString(), .utf8 = false}}) {
    PageFolder p(forma);
    EXPECT_EQ(p.folder(), "");
    EXPECT_EQ(p.newFile(".PNG"), "");
    EXPECT_EQ(p.writePage("<HTML>"), "");
    EXPECT_TRUE(p.files().isEmpty());
  }
}

}  // namespace
}  // namespace tavelo
