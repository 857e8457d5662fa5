// Lines on their way to files that only grow: a file that cannot be written
// keeps its lines, which reach it once and in order as soon as it can be; a
// road out's last try writes what it can and gives up the rest by file.
#include "common/util/marks_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "support/disco_cheio.h"

namespace tavelo {
namespace {

QByteArray conteudo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<não lido>");
}

bool grava(const QString& arquivo, const QByteArray& bytes) {
  QFile f(arquivo);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be written, and how it becomes writable again. The file
// holds "55\r\n" (the hub's first line) whenever it exists.
struct Impedimento {
  const char* nome;
  // Makes the file at arquivo unwritable; the returned call makes it writable.
  std::function<std::function<void()>(const QString& arquivo)> impede;
};

void PrintTo(const Impedimento& i, std::ostream* os) { *os << i.nome; }

class LinhasGuardadas : public ::testing::TestWithParam<Impedimento> {};

TEST_P(LinhasGuardadas, ReachTheirFileOnceAndInOrderWhenItCanBeWritten) {
  QTemporaryDir dir;
  const QString a = dir.filePath(QStringLiteral("eletro/a.mar"));
  const QString b = dir.filePath(QStringLiteral("b.mar"));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("eletro")));
  ASSERT_TRUE(grava(a, "55\r\n"));
  const std::function<void()> libera = GetParam().impede(a);

  MarksWriter w;
  EXPECT_FALSE(w.write(a, QStringLiteral("a1\r\n")));
  EXPECT_TRUE(w.write(b, QStringLiteral("b1\r\n"))) << "another file is written meanwhile";
  // The same file named the suite's way waits behind the line kept for it.
  QString suite = a;
  suite.replace(u'/', u'\\');
  EXPECT_FALSE(w.write(suite, QStringLiteral("a2\r\n")));
  EXPECT_TRUE(w.kept());
  libera();
  EXPECT_TRUE(w.write(b, QStringLiteral("b2\r\n")));
  EXPECT_FALSE(w.kept());
  EXPECT_TRUE(w.retry());
  EXPECT_TRUE(w.write(a, QStringLiteral("a3\r\n")));
  EXPECT_EQ(conteudo(a), QByteArray("55\r\na1\r\na2\r\na3\r\n"));
  EXPECT_EQ(conteudo(b), QByteArray("b1\r\nb2\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Impedimentos, LinhasGuardadas,
                         ::testing::Values(
                             // Its folder's name taken by a file.
                             Impedimento{"FolderIsAFile",
                                         [](const QString& arquivo) -> std::function<void()> {
                                           const QString pasta = QFileInfo(arquivo).path();
                                           EXPECT_TRUE(QDir(pasta).removeRecursively());
                                           EXPECT_TRUE(grava(pasta, "não é pasta"));
                                           return [pasta, arquivo] {
                                             EXPECT_TRUE(QFile::remove(pasta));
                                             EXPECT_TRUE(QDir().mkpath(pasta));
                                             EXPECT_TRUE(grava(arquivo, "55\r\n"));
                                           };
                                         }},
                             // The file replaced by a folder.
                             Impedimento{
                                 "FileIsAFolder",
                                 [](const QString& arquivo) -> std::function<void()> {
                                   EXPECT_TRUE(QFile::rename(arquivo, arquivo + QStringLiteral(".fora")));
                                   EXPECT_TRUE(QDir().mkdir(arquivo));
                                   return [arquivo] {
                                     EXPECT_TRUE(QDir().rmdir(arquivo));
                                     EXPECT_TRUE(QFile::rename(arquivo + QStringLiteral(".fora"), arquivo));
                                   };
                                 }},
                             // A full disk: the write stops halfway, and is taken back.
                             Impedimento{"DiskFullHalfway",
                                         [](const QString&) -> std::function<void()> {
                                           auto cheio = std::make_shared<std::optional<test::DiscoCheio>>();
                                           cheio->emplace(6);
                                           return [cheio] { cheio->reset(); };
                                         }}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The last try at a road out: what can be written is, the lines of the file
// kept aside wait on, the rest is given up (never written later) and named.
TEST(UltimaTentativa, TheLastTryWritesWhatItCanAndGivesUpTheRest) {
  QTemporaryDir dir;
  const QString a = dir.filePath(QStringLiteral("a.mar"));
  const QString b = dir.filePath(QStringLiteral("b.mar"));
  const QString c = dir.filePath(QStringLiteral("c.mar"));
  for (const QString& f : {a, b, c}) ASSERT_TRUE(QDir().mkdir(f));
  MarksWriter w;
  for (const QString& f : {a, b, c}) EXPECT_FALSE(w.write(f, QStringLiteral("x\r\n")));
  ASSERT_TRUE(QDir().rmdir(b));
  EXPECT_EQ(w.lastTry(c), QStringList{a});
  EXPECT_EQ(conteudo(b), QByteArray("x\r\n"));
  EXPECT_TRUE(w.kept()) << "the lines of the file kept aside wait on";
  ASSERT_TRUE(QDir().rmdir(a));
  EXPECT_FALSE(w.retry());
  EXPECT_FALSE(QFile::exists(a)) << "lines given up are never written";
  EXPECT_EQ(w.lastTry(), QStringList{c});
  EXPECT_FALSE(w.kept());

  EXPECT_EQ(marksNotWrittenMessage({a}),
            QStringLiteral("As marcas de eventos não foram gravadas: o arquivo \"%1\" não pôde ser escrito.")
                .arg(a));
  EXPECT_EQ(marksNotWrittenMessage({a, b, c}),
            QStringLiteral("As marcas de eventos não foram gravadas: os arquivos \"%1\", \"%2\" e \"%3\" não "
                           "puderam ser escritos.")
                .arg(a, b, c));
}

// The player's files make one missing folder; an empty name writes nothing.
TEST(UltimaTentativa, OneMissingFolderIsMadeWhenAsked) {
  QTemporaryDir dir;
  MarksWriter player(true);
  EXPECT_TRUE(player.write(dir.filePath(QStringLiteral("novo/m.mar")), QStringLiteral("a\r\n")));
  EXPECT_TRUE(player.write(dir.filePath(QStringLiteral("novo/m.mar")), QStringLiteral("b\r\n")));
  EXPECT_EQ(conteudo(dir.filePath(QStringLiteral("novo/m.mar"))), QByteArray("a\r\nb\r\n"));
  EXPECT_FALSE(player.write(dir.filePath(QStringLiteral("x/y/z.mar")), QStringLiteral("x")));
  EXPECT_EQ(player.lastTry(), QStringList{dir.filePath(QStringLiteral("x/y/z.mar"))});
  EXPECT_TRUE(player.write(QString(), QStringLiteral("x")));
  EXPECT_FALSE(player.kept());

  MarksWriter editor;
  EXPECT_FALSE(editor.write(dir.filePath(QStringLiteral("outro/m.mar")), QStringLiteral("a\r\n")));
  EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("outro"))).exists());
}

}  // namespace
}  // namespace tavelo
