/*
 * Checks the UtilAmbiente helpers. The system folder and CD drive come from settings or, for the
 * CD, from a mount table. Pausa waits while events keep running, and a message that arrives inside
 * a paused handler is held until that handler ends. Other tests cover the read-only mark, copies
 * over read-only targets, the installed device handler, and window calls that find nothing.
 * Settings are changed through ScopedEnv so each test restores them.
 */
#include "common/util/util_ambiente.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/util/handler_gate.h"
#include "common/util/scoped_env.h"
#include "support/wait.h"

namespace tavelo {
namespace {

using test::ScopedEnv;

TEST(PastaSistema, SettingOrDataFolder) {
  {
    ScopedEnv env("TAVELO_SYSDIR", "/srv/tavelo/sys/");
    // The trailing slash is dropped, and PastaWindows gives the same folder.
    EXPECT_EQ(utilAmbiente().PastaSistema(), "/srv/tavelo/sys");
    EXPECT_EQ(utilAmbiente().PastaWindows(), "/srv/tavelo/sys");
  }
  ScopedEnv env("TAVELO_SYSDIR", "");
  // An empty setting falls back to a folder ending in "tavelo/system".
  EXPECT_TRUE(utilAmbiente().PastaSistema().endsWith("/tavelo/system"));
}

TEST(UnidadeCD, SettingMountTableOrNothing) {
  {
    ScopedEnv env("TAVELO_CD", "/media/cdrom");
    // With argument 5 the CD folder comes back with a trailing slash and a NUL character; with 3
    // it is empty, and a setting of "-" gives empty as well.
    EXPECT_EQ(utilAmbiente().UnidadeCD(5), QString("/media/cdrom/") + QChar(0));
    EXPECT_EQ(utilAmbiente().UnidadeCD(3), "");
  }
  {
    ScopedEnv env("TAVELO_CD", "-");
    EXPECT_EQ(utilAmbiente().UnidadeCD(5), "");
  }
  const QString table =
      "sysfs /sys sysfs rw 0 0\n"
      "/dev/sda1 / ext4 rw 0 0\n"
      "/dev/sr0 /media/ana/CD\\040TAVELO iso9660 ro 0 0\n"
      "/dev/sr1 /media/dvd udf ro 0 0\n";
  // Of the two CD entries, the first, /dev/sr0, is taken, and its octal escape \040 becomes a
  // space; a table without a CD entry, or an empty one, gives empty.
  EXPECT_EQ(cdMountFromTable(table), "/media/ana/CD TAVELO");
  EXPECT_EQ(cdMountFromTable("/dev/sda1 / ext4 rw 0 0\n"), "");
  EXPECT_EQ(cdMountFromTable(""), "");
}

TEST(Pausa, WaitsAndLetsEventsRun) {
  bool fired = false;
  QObject dono;
  QTimer::singleShot(10, &dono, [&] { fired = true; });
  QElapsedTimer clock;
  clock.start();
  utilAmbiente().Pausa(60);
  // 55 rather than 60 allows for timer coarseness; the 10 ms timer firing shows events run during
  // the pause.
  EXPECT_GE(clock.elapsed(), 55);
  EXPECT_TRUE(fired);
}

// A message of another program that arrives during a handler's pause is
// handled after that handler, once.
TEST(Pausa, AMessageDuringAPauseRunsOnceAfterTheHandler) {
  HandlerGate& gate = HandlerGate::program();
  QStringList ordem;
  {
    const HandlerGate::EventScope tecla(gate);  // the key whose handler pauses
    QObject dono;
    // The timer fires inside Pausa while the key's EventScope is open, so deliver accepts message
    // 2069 but holds it until the scope ends.
    QTimer::singleShot(0, &dono, [&] {
      EXPECT_TRUE(gate.deliver(
          2069,
          [&] {
            ordem << "2069";
            return true;
          },
          [] { return true; }));
    });
    utilAmbiente().Pausa(50);
    ordem << "after the pause";
  }
  // The held message runs only after the scope closes, so the test pumps events for up to 10 s;
  // the list shows it ran once, after the pause.
  ASSERT_TRUE(test::waitFor([&] { return ordem.size() >= 2; }, 10000));
  EXPECT_EQ(ordem, QStringList({"after the pause", "2069"}));
}

class FileAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QFile f(dir_.filePath("CADASTROS.MDB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dados");
    f.close();
    source_ = f.fileName();
  }
  QTemporaryDir dir_;
  QString source_;
};

TEST_F(FileAttributes, ReadOnlyMarkAndClear) {
  UtilAmbiente amb;
  // A backslash path in other case still finds CADASTROS.MDB.
  amb.DefineArquivo(dir_.path() + "\\cadastros.mdb");
  EXPECT_FALSE(amb.ArquivoMarcado());
  // A file without write permission counts as marked, and TiraSomenteLeitura clears it.
  QFile::setPermissions(source_, QFile::ReadOwner | QFile::ReadUser);
  EXPECT_TRUE(amb.ArquivoMarcado());
  EXPECT_TRUE(amb.TiraSomenteLeitura(source_));
  EXPECT_FALSE(amb.ArquivoMarcado());
  amb.DefineArquivo(dir_.path() + "/nada.mdb");
  EXPECT_FALSE(amb.ArquivoMarcado());
  EXPECT_FALSE(amb.TiraSomenteLeitura(dir_.path() + "/nada.mdb"));
}

TEST_F(FileAttributes, CopyReplacesEvenReadOnlyTargets) {
  const QString target = dir_.filePath("copia.mdb");
  EXPECT_TRUE(utilAmbiente().CopiaArquivo(source_, target));
  QFile::setPermissions(target, QFile::ReadOwner);
  QFile::setPermissions(source_, QFile::ReadOwner | QFile::WriteOwner);
  {
    QFile f(source_);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("+");
  }
  EXPECT_TRUE(utilAmbiente().CopiaArquivo(source_, target));
  QFile t(target);
  ASSERT_TRUE(t.open(QIODevice::ReadOnly));
  EXPECT_EQ(t.readAll(), "dados+");
  // A missing source or a missing target folder makes the copy fail.
  EXPECT_FALSE(utilAmbiente().CopiaArquivo(dir_.path() + "/nada", target));
  EXPECT_FALSE(utilAmbiente().CopiaArquivo(source_, dir_.path() + "/falta/x.mdb"));
}

TEST(TrataDispositivo, GoesToTheInstalledHandler) {
  UtilAmbiente amb;
  // Without an installed handler, TrataDispositivo reports false.
  EXPECT_FALSE(amb.TrataDispositivo("AVI"));
  QString got;
  amb.setDeviceHandler([&](const QString& tipo) { got = tipo; });
  EXPECT_TRUE(amb.TrataDispositivo("AVI"));
  EXPECT_EQ(got, "AVI");
}

TEST(Windows, AbsentWindowsAnswerZeroOrFalse) {
  QTemporaryDir runtime;
  // The runtime folder points to an empty temporary folder, so the window calls find no window and
  // give 0 or false.
  ScopedEnv env("TAVELO_RUNTIME_DIR", runtime.path().toUtf8());
  EXPECT_EQ(utilAmbiente().AchaJanela("", 2), 0);
  EXPECT_FALSE(utilAmbiente().TrazJanela(0));
  EXPECT_FALSE(utilAmbiente().JanelaNoTopo(-1, true));
}

}  // namespace
}  // namespace tavelo
