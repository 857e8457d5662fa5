/*
 * Starts peer programs as real processes and hooks a recording window for each transport test. A
 * Peer launches transport_peer with its caption and log path, then waits for the log's first line
 * to read "ready" and takes its handle from there; later reads of the log yield the messages the
 * peer got. TransportTest points TAVELO_RUNTIME_DIR at its own registry subfolder before hooking,
 * records each dispatched message, and restores the variable on teardown.
 */
#include "peer_fixture.h"

#include <QDir>

namespace tavelo::test {

Peer::Peer(const QString& logFolder, const QString& caption_, int index) : caption(caption_) {
  logPath = logFolder + QStringLiteral("/peer%1.log").arg(index);
  // A log left by an earlier peer with this index would otherwise pass as this one's ready line.
  QFile::remove(logPath);
  process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/transport_peer"));
  process.setArguments({caption, logPath});
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start();
  const bool ready = waitFor([this] {
    const QStringList lines = log();
    if (lines.isEmpty() || !lines.first().startsWith(QLatin1String("ready\t"))) return false;
    // The handle is the second tab field: "ready\t42" gives 42.
    handle = lines.first().section(QLatin1Char('\t'), 1).toInt();
    return true;
  });
  EXPECT_TRUE(ready) << "the peer did not start";
  EXPECT_GT(handle, 0);
}

Peer::~Peer() { kill(); }

void Peer::kill() {
  // A process already ended returns at once, so kill followed by the destructor is harmless.
  if (process.state() == QProcess::NotRunning) return;
  process.kill();
  process.waitForFinished(10000);
}

QStringList Peer::log() const {
  QFile file(logPath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

std::vector<QStringList> Peer::messages() const {
  std::vector<QStringList> result;
  for (const QString& line : log())
    if (line.startsWith(QLatin1String("msg\t"))) result.push_back(line.split(QLatin1Char('\t')));
  return result;
}

void TransportTest::SetUp() {
  ASSERT_TRUE(runtime_.isValid());
  // The registry folder is a subfolder, so that the peers' logs sit beside it.
  hadRuntime_ = qEnvironmentVariableIsSet("TAVELO_RUNTIME_DIR");
  previousRuntime_ = qgetenv("TAVELO_RUNTIME_DIR");
  // Set before Hook so this window publishes into the test's registry.
  qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(registry()));
  window = std::make_unique<QWidget>();
  window->setWindowTitle(QStringLiteral("Test sender"));
  ModKestal::Hook(window.get(), [this](qint32 wParam, quint32 code, const QString& text) {
    received.push_back({wParam, code, text});
    if (onMessage) onMessage(received.back());
    return true;
  });
  own = ModKestal::hookedWindow();
  ASSERT_GT(own, 0);
}

void TransportTest::TearDown() {
  peers.clear();
  ModKestal::Unhook();
  window.reset();
  // hadRuntime_ tells an unset variable apart from one set empty.
  if (!hadRuntime_)
    qunsetenv("TAVELO_RUNTIME_DIR");
  else
    qputenv("TAVELO_RUNTIME_DIR", previousRuntime_);
}

Peer& TransportTest::startPeer(const QString& caption) {
  // The index names the log: the third peer writes peer2.log.
  peers.push_back(std::make_unique<Peer>(runtime_.path(), caption, int(peers.size())));
  return *peers.back();
}

}  // namespace tavelo::test
