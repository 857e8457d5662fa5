// The registry of published windows: its folder, captions that change, and
// entries that are not what they should be.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "common/transport/cod_mensagem.h"
#include "common/util/window_registry.h"
#include "peer_fixture.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

mode_t modeOf(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st.st_mode & 07777;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

}  // namespace

TEST(WindowRegistryFolder, IsMadePrivateAndRefusedWhenItBelongsToAnotherUser) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QByteArray previous = qgetenv("TAVELO_RUNTIME_DIR");
  struct Case {
    const char* name;
    QString folder;
    std::function<void(const QString&)> prepare;
    bool usable;
  };
  const Case cases[] = {
      {"missing, with missing parents", temp.path() + QStringLiteral("/a/b/registry"), [](const QString&) {},
       true},
      {"ours but open to others", temp.path() + QStringLiteral("/open"),
       [](const QString& f) {
         QDir().mkpath(f);
         ::chmod(QFile::encodeName(f).constData(), 0755);
       },
       true},
      {"a file, not a folder", temp.path() + QStringLiteral("/file"),
       [](const QString& f) { writeFile(f, "x"); }, false},
      // A link planted where the folder belongs (the temporary folder is
      // everyone's) is refused even when it leads to a folder of ours.
      {"a symbolic link to a folder of ours", temp.path() + QStringLiteral("/link"),
       [&temp](const QString& f) {
         QDir().mkpath(temp.path() + QStringLiteral("/target"));
         ::chmod(QFile::encodeName(temp.path() + QStringLiteral("/target")).constData(), 0700);
         QFile::link(temp.path() + QStringLiteral("/target"), f);
       },
       false},
      {"another user's", temp.path() + QStringLiteral("/theirs"),
       [](const QString& f) {
         QDir().mkpath(f);
         ::chmod(QFile::encodeName(f).constData(), 0700);
         if (::chown(QFile::encodeName(f).constData(), 65534, 65534) != 0) {
         }
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (QByteArray(c.name) == "another user's" && ::getuid() != 0)
      continue;  // only root can give a folder away
    c.prepare(c.folder);
    qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(c.folder));
    const QString folder = windowRegistryFolder();
    if (c.usable) {
      EXPECT_EQ(folder, c.folder);
      EXPECT_EQ(modeOf(c.folder), mode_t(0700));
    } else {
      EXPECT_TRUE(folder.isEmpty());
      QWidget window;
      window.setWindowTitle(caption::Player);
      EXPECT_EQ(ModKestal::handleOf(&window), 0) << "nothing is published there";
      EXPECT_EQ(findWindow(caption::Player, 2), 0);
    }
  }

  // Without a folder of its own the registry lives in the session's runtime folder.
  qunsetenv("TAVELO_RUNTIME_DIR");
  const QByteArray previousXdg = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(temp.path()));
  EXPECT_EQ(windowRegistryFolder(), temp.path() + QStringLiteral("/tavelo"));
  const auto restore = [](const char* name, const QByteArray& value) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  };
  restore("XDG_RUNTIME_DIR", previousXdg);
  restore("TAVELO_RUNTIME_DIR", previous);
}

TEST_F(TransportTest, CaptionChangeIsFoundUnderTheNewCaptionOnly) {
  Peer& peer = startPeer(QStringLiteral("Série: 1º ano"));
  ASSERT_TRUE(
      ModKestal::SendCopyData(peer.handle, own, MSG_TEXTO_AULA, QStringLiteral("caption|Série: 2º ano")));
  EXPECT_EQ(findWindow(QStringLiteral("Série: 1º ano"), 2), 0);
  EXPECT_EQ(findWindow(QStringLiteral("Série: 2º ano"), 2), peer.handle);
  EXPECT_EQ(findWindow(caption::BlockRunnerPrefix, 0), peer.handle);
  QFile file(windowCaptionPath(registry(), peer.handle));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QStringLiteral("Série: 2º ano").toUtf8()) << "UTF-8, no line end";

  // This program's own window is republished as soon as its title is set.
  window->setWindowTitle(QStringLiteral("Tavelo | Aulas"));
  EXPECT_EQ(findWindow(QStringLiteral("Tavelo | Aulas"), 2), own);
  EXPECT_EQ(findWindow(QStringLiteral("Test sender"), 2), 0);
}

// A window's caption is read by its handle, and tells whether it is a hub:
// the manager, or a block runner of any level, each by its own handle even
// when another of its kind was published later. A dead window has none.
TEST_F(TransportTest, EachHubIsKnownByItsOwnCaption) {
  struct Case {
    QString caption;
    bool hub;
  };
  const QList<Case> cases{{QStringLiteral("Série: Fundamental I"), true},
                          {QStringLiteral("Série: Fundamental II"), true},
                          {caption::ScriptManager, true},
                          {caption::ScriptManager + QStringLiteral(" "), false},
                          {caption::Player, false},
                          {QStringLiteral("Tavelo | Aulas"), false}};
  QList<Peer*> peers;
  for (const Case& c : cases) peers << &startPeer(c.caption);
  for (int i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].caption.toStdString());
    EXPECT_EQ(windowCaption(peers[i]->handle), cases[i].caption);
    EXPECT_EQ(ModKestal::isHub(peers[i]->handle), cases[i].hub);
  }
  EXPECT_FALSE(ModKestal::isHub(own));
  EXPECT_FALSE(ModKestal::isHub(0));
  const qint32 morto = peers.front()->handle;
  peers.front()->kill();
  EXPECT_EQ(windowCaption(morto), QString());
  EXPECT_FALSE(ModKestal::isHub(morto));
}

TEST_F(TransportTest, LookupPassesOverEntriesThatAreNotLiveWindows) {
  Peer& peer = startPeer(caption::Player);
  const QByteArray title = caption::Player.toUtf8();
  QByteArray garbage(4096, Qt::Uninitialized);
  for (char& c : garbage) c = char(QRandomGenerator::global()->bounded(256));
  struct Junk {
    const char* name;
    QByteArray content;
    bool removed;  // a stale entry of a dead window
  };
  const Junk junk[] = {
      {"abc.caption", title, false},
      {"0.caption", title, false},
      {"-4.caption", title, false},
      {"007.caption", title, false},
      {"99999999999.caption", title, false},
      {"1234.caption", garbage, false},
      {"1235.caption", title + QByteArray(2 * 1024 * 1024, ' '), false},
      {"1236.caption", title, true},   // no socket beside it
      {"1237.caption", title, false},  // beside a plain file, not a socket
  };
  for (const Junk& j : junk) writeFile(registry() + QLatin1Char('/') + QLatin1String(j.name), j.content);
  writeFile(registry() + QStringLiteral("/1237"), "not a socket");
  QDir(registry()).mkdir(QStringLiteral("55.caption"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(registry() + QStringLiteral("/56.caption")).constData(), 0600), 0);

  EXPECT_EQ(findWindow(caption::Player, 2), peer.handle);
  EXPECT_EQ(findWindow(QStringLiteral("Ruvo"), 0), peer.handle);
  EXPECT_EQ(findWindow(caption::BlockRunnerPrefix, 0), 0);
  for (const Junk& j : junk) {
    SCOPED_TRACE(j.name);
    EXPECT_EQ(QFile::exists(registry() + QLatin1Char('/') + QLatin1String(j.name)), !j.removed);
  }
  EXPECT_TRUE(
      ModKestal::SendCopyData(findWindow(caption::Player, 2), own, MSG_TEXTO_AULA, QStringLiteral("ok")));
}

// A program killed without withdrawing its window leaves its socket and
// caption; a start clears them and any caption left without its socket, and
// keeps the live windows and what is no window's entry.
TEST_F(TransportTest, StaleEntriesOfKilledProgramsAreClearedAtAStart) {
  Peer& morto = startPeer(caption::Player);
  Peer& vivo = startPeer(caption::ScriptManager);
  const qint32 mortoHandle = morto.handle;
  morto.kill();
  const auto entrada = [&](const QString& nome) {
    return QFile::exists(registry() + QLatin1Char('/') + nome);
  };
  ASSERT_TRUE(entrada(QString::number(mortoHandle))) << "the killed program's socket is not left behind";
  writeFile(registry() + QStringLiteral("/4242.caption"), caption::Player.toUtf8());  // without its socket
  writeFile(registry() + QStringLiteral("/notes.txt"), "not an entry");

  // Another program starts: the first use of its transport clears the folder.
  Peer& novo = startPeer(caption::Player);
  EXPECT_FALSE(entrada(QString::number(mortoHandle)));
  EXPECT_FALSE(entrada(QString::number(mortoHandle) + QStringLiteral(".caption")));
  EXPECT_FALSE(entrada(QStringLiteral("4242.caption")));
  EXPECT_TRUE(entrada(QStringLiteral("notes.txt")));
  for (const qint32 h : {vivo.handle, novo.handle, own}) {
    EXPECT_TRUE(entrada(QString::number(h))) << h;
    EXPECT_TRUE(entrada(QString::number(h) + QStringLiteral(".caption"))) << h;
  }
  EXPECT_TRUE(ModKestal::SendCopyData(vivo.handle, own, MSG_TEXTO_AULA, QStringLiteral("ok")));
  EXPECT_EQ(removeStaleWindows(), 0);
  novo.kill();
  EXPECT_EQ(removeStaleWindows(), 1);
}

// Another program's start sweeps the registry while this one publishes its
// windows: none is ever cut off between taking its socket and listening on it.
// A socket left half published by a process that died goes with the next
// sweep; a live process's stays.
TEST(WindowRegistrySweep, NeverCutsOffAWindowBeingPublished) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QByteArray previous = qgetenv("TAVELO_RUNTIME_DIR");
  qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(temp.path() + QStringLiteral("/registry")));
  const QString folder = windowRegistryFolder();
  ASSERT_FALSE(folder.isEmpty());

  std::atomic<bool> publishing{true};
  std::thread sweeper([&] {
    while (publishing) removeStaleWindows();
  });
  int cutOff = 0, failed = 0;
  for (qint32 handle = 1000; handle < 4000; ++handle) {
    const int fd = listenWindowSocket(folder, handle);
    if (fd < 0) {
      ++failed;
      continue;
    }
    const int reached = connectWindow(handle);
    if (reached < 0)
      ++cutOff;
    else
      ::close(reached);
    ::close(fd);
    removeWindowEntry(folder, handle);
  }
  publishing = false;
  sweeper.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(cutOff, 0) << "windows cut off by a sweep";

  // A handle that another window has is refused, that window left as it is.
  const int first = listenWindowSocket(folder, 77);
  ASSERT_GE(first, 0);
  const int again = listenWindowSocket(folder, 77);
  const int error = errno;
  EXPECT_EQ(again, -1);
  EXPECT_EQ(error, EEXIST);
  const int reached = connectWindow(77);
  EXPECT_GE(reached, 0);
  if (reached >= 0) ::close(reached);
  ::close(first);

  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ::waitpid(dead, nullptr, 0);
  const QString deadOnes = folder + QStringLiteral("/5.%1.tmp").arg(dead);
  const QString ours = folder + QStringLiteral("/6.%1.tmp").arg(::getpid());
  writeFile(deadOnes, "");
  writeFile(ours, "");
  removeStaleWindows();
  EXPECT_FALSE(QFile::exists(deadOnes));
  EXPECT_TRUE(QFile::exists(ours));
  if (previous.isEmpty())
    qunsetenv("TAVELO_RUNTIME_DIR");
  else
    qputenv("TAVELO_RUNTIME_DIR", previous);
}
