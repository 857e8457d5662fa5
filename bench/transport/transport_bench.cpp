// Message round trips between two processes, against a bare Unix-socket round
// trip of the same shape (connect, 12-byte header and text, 4-byte answer,
// close) to the same peer process, and window lookups with 20 published windows.
// The program starts itself again with --peer as the other process.
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "common/transport/mod_kestal.h"
#include "common/ui/instalacao.h"
#include "common/util/ansi.h"
#include "common/util/util_ambiente.h"
#include "common/util/window_registry.h"

using namespace tavelo;

namespace {

// The peer publishes these windows besides its main window under the player caption, 21 in all.
constexpr int PublishedWindows = 20;
// Set in main before the peer starts; the two handles are set once the peer reports ready.
QString barePath;
qint32 peerHandle = 0;
qint32 ownHandle = 0;

sockaddr_un addressOf(const QString& path) {
  // The address is zero-filled first, so the bytes after the copied path stay zero.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray native = QFile::encodeName(path);
  std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
  return address;
}

// recv can return fewer bytes than asked, so this loops; an error or an early close (0) gives
// false.
bool readFull(int fd, char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::recv(fd, data, size, 0);
    if (n <= 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

// The bare server: one frame per connection, answered with 1, on a plain thread.
void serveBare(int listener) {
  // One buffer sized for the largest allowed text is reused for every connection.
  std::vector<char> text(MaxFrameText);
  for (;;) {
    const int fd = ::accept(listener, nullptr, nullptr);
    // A failing accept ends the thread.
    if (fd < 0) return;
    char header[FrameHeaderSize];
    if (readFull(fd, header, sizeof header)) {
      const FrameHeader h = decodeFrameHeader(header);
      // A frame that is too long, or that ends early, gets no answer, and the client's readFull
      // then fails.
      if (h.length <= MaxFrameText && readFull(fd, text.data(), h.length)) {
        char answer[4];
        qToLittleEndian<quint32>(1, answer);
        ::send(fd, answer, sizeof answer, MSG_NOSIGNAL);
      }
    }
    ::close(fd);
  }
}

int runPeer(int argc, char** argv) {
  QApplication app(argc, argv);
  tavelo::instalaFormularios();
  const QString bare = QString::fromLocal8Bit(argv[2]);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = addressOf(bare);
  if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, SOMAXCONN) != 0)
    return 1;
  // The thread is detached and runs until accept fails or the process ends.
  std::thread(serveBare, listener).detach();

  std::vector<std::unique_ptr<QWidget>> windows;
  for (int i = 0; i < PublishedWindows; ++i) {
    windows.push_back(std::make_unique<QWidget>());
    // Captions are "Janela 00" to "Janela 19": two digits, zero-padded.
    windows.back()->setWindowTitle(QStringLiteral("Janela %1").arg(i, 2, 10, QLatin1Char('0')));
    // Called for each window so that it is published under its caption.
    ModKestal::handleOf(windows.back().get());
  }
  QWidget main;
  main.setWindowTitle(caption::Player);
  // The hook accepts every message; the "ready" line that follows is written only after every
  // window is published and hooked, and main waits for it.
  ModKestal::Hook(&main, [](qint32, quint32, const QString&) { return true; });
  ::write(STDOUT_FILENO, "ready\n", 6);
  return app.exec();
}

QString textOf(int size) { return QString(size, QLatin1Char('a')); }

void BM_SendCopyData(benchmark::State& state) {
  // Each round makes one send of range(0) characters, from the benchmark's window to the peer's
  // main window.
  const QString text = textOf(int(state.range(0)));
  for (auto _ : state)
    if (!ModKestal::SendCopyData(peerHandle, ownHandle, MSG_TEXTO_AULA, text))
      state.SkipWithError("send failed");
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SendCopyData)->Arg(100)->Arg(200000)->Unit(benchmark::kMicrosecond);

void BM_BareUnixSocketRoundTrip(benchmark::State& state) {
  // The frame is built once; each round opens a new connection, matching the server's one frame
  // per connection.
  const QByteArray frame = encodeFrame(MSG_TEXTO_AULA, 1, QByteArray(int(state.range(0)), 'a'));
  const sockaddr_un address = addressOf(barePath);
  for (auto _ : state) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    char answer[4];
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL) != frame.size() ||
        !readFull(fd, answer, sizeof answer))
      state.SkipWithError("bare round trip failed");
    ::close(fd);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareUnixSocketRoundTrip)->Arg(100)->Arg(200000)->Unit(benchmark::kMicrosecond);

// The text conversion that a send and its receipt make, for comparison.
void BM_AnsiRoundTrip(benchmark::State& state) {
  const QString text = textOf(int(state.range(0)));
  // DoNotOptimize keeps the round trip from being dropped as unused.
  for (auto _ : state) benchmark::DoNotOptimize(fromAnsi(toAnsi(text)));
}
BENCHMARK(BM_AnsiRoundTrip)->Arg(100)->Arg(200000)->Unit(benchmark::kMicrosecond);

// The oldest window by whole caption (every caption file is read) and a prefix.
void BM_AchaJanela(benchmark::State& state) {
  const UtilAmbiente ambiente;
  // With range 2 the whole caption "Janela 00" is looked up; with range 0 the prefix "Janela 0",
  // which "Janela 00" to "Janela 09" all match.
  const bool whole = state.range(0) == 2;
  const QString caption = whole ? QStringLiteral("Janela 00") : QStringLiteral("Janela 0");
  for (auto _ : state)
    if (ambiente.AchaJanela(caption, int(state.range(0))) == 0) state.SkipWithError("not found");
  state.SetLabel(whole ? "whole caption, oldest of 21" : "prefix");
}
BENCHMARK(BM_AchaJanela)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Peer mode is checked before anything else; argv[2] holds the bare socket path.
  if (argc >= 3 && std::strcmp(argv[1], "--peer") == 0) return runPeer(argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir temp;
  // The registry lives in a fresh temporary folder, so lookups see only this process's window and
  // the peer's windows.
  qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(temp.path() + QStringLiteral("/registry")));
  barePath = temp.path() + QStringLiteral("/bare");

  QProcess peer;
  // The peer gets no environment of its own, so it inherits the platform and run folder set above
  // and publishes into the same registry.
  peer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peer"), barePath});
  if (!peer.waitForReadyRead(20000)) return 1;
  QWidget own;
  own.setWindowTitle(QStringLiteral("Bench"));
  ModKestal::Hook(&own, [](qint32, quint32, const QString&) { return true; });
  // This handle is the sender in every SendCopyData round.
  ownHandle = ModKestal::hookedWindow();
  // The peer's hooked main window is found by the player caption; if it is not found, the program
  // ends with 1.
  peerHandle = findWindow(caption::Player, 2);
  if (peerHandle == 0) return 1;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Killing the peer also ends its bare server thread.
  peer.kill();
  peer.waitForFinished();
  return 0;
}
