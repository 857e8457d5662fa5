// Two programs appending to one table at once lose no row.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "tests/common/db/fixture.h"
#include "tests/support/wait.h"

namespace {

TEST(Concurrency, TwoProcessesAppendingLoseNoRow) {
  tavelo::test::DbFixture fx;
  fx.run({"CREATE TABLE Fila (Cod INTEGER PRIMARY KEY, Origem TEXT, N INTEGER)"});
  // The helper program sits beside the test program.
  QString dir = qEnvironmentVariable("TAVELO_TEST_BIN_DIR");
  if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath();
  const QString program = dir + "/db_append";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TAVELO_MSGBOX_LOG", fx.dir.filePath("boxes.log"));
  QProcess a, b;
  for (QProcess* p : {&a, &b}) p->setProcessEnvironment(env);
  a.start(program, {fx.path, "1000", "A"});
  b.start(program, {fx.path, "1000", "B"});
  ASSERT_TRUE(a.waitForStarted(30000));
  ASSERT_TRUE(b.waitForStarted(30000));
  ASSERT_TRUE(a.waitForFinished(240000));
  ASSERT_TRUE(b.waitForFinished(240000));
  EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
  EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
  EXPECT_EQ(fx.read("SELECT count(DISTINCT N) FROM Fila WHERE Origem = 'A'"), QStringList({"1000"}));
  EXPECT_EQ(fx.read("SELECT count(DISTINCT N) FROM Fila WHERE Origem = 'B'"), QStringList({"1000"}));
  EXPECT_EQ(fx.read("SELECT count(*) FROM Fila"), QStringList({"2000"}));
  EXPECT_FALSE(QFile::exists(fx.dir.filePath("boxes.log")));
}

// The lock holder other programs' tests start: it says whether it let go when
// the test removed its marker or only because its time ran out first, when the
// test's checks that needed the lock may have run with no lock at all.
TEST(Concurrency, TheLockHolderSaysWhetherItsTimeRanOutBeforeTheTestLetItGo) {
  struct Case {
    const char* name;
    const char* most;
    bool letGo;
    int code;
  };
  const Case cases[] = {
      {"let go by the test", "120000", true, 0},
      {"its time ran out", "200", false, 3},
  };
  QString dir = qEnvironmentVariable("TAVELO_TEST_BIN_DIR");
  if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tavelo::test::DbFixture fx;
    fx.run({"CREATE TABLE Fila (N INTEGER)"});
    const QString marker = fx.dir.filePath("locked");
    QProcess lock;
    lock.start(dir + "/db_lock", {fx.path, c.most, marker});
    ASSERT_TRUE(lock.waitForStarted(30000));
    ASSERT_TRUE(tavelo::test::waitFor(
        [&] { return QFile::exists(marker) || lock.state() != QProcess::Running; }, 60000));
    ASSERT_TRUE(QFile::exists(marker)) << "the lock was not taken";
    if (c.letGo) QFile::remove(marker);
    ASSERT_TRUE(lock.waitForFinished(60000));
    EXPECT_EQ(lock.exitCode(), c.code);
  }
}

}  // namespace
