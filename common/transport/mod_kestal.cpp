#include "common/transport/mod_kestal.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "common/transport/frame_server.h"
#include "common/transport/hub_watch.h"
#include "common/util/ansi.h"
#include "common/util/window_registry.h"

namespace tavelo {
namespace {

struct HookState {
  qint32 hooked = 0;
  TrataWM_COPYDATA dispatcher;
  // The window that sent the last lesson (2060): the hub the program reports
  // to, watched while the program is hooked.
  qint32 hub = 0;
  QPointer<QTimer> hubTimer;
  // The program names its hub itself (ModKestal::watchHub).
  bool hubNamed = false;
};

HookState& hookState() {
  static HookState state;
  return state;
}

// Whether a published window is still there: its socket exists and someone
// listens on it. The probe never waits: a peer too busy to accept is alive.
bool windowListening(qint32 handle) {
  const QString folder = windowRegistryFolder();
  if (folder.isEmpty()) return true;
  const QByteArray path = QFile::encodeName(windowSocketPath(folder, handle));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= qsizetype(sizeof address.sun_path)) return true;
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return true;
  int rc;
  do {
    rc = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  } while (rc != 0 && errno == EINTR);
  const int error = rc == 0 ? 0 : errno;
  ::close(fd);
  return !(error == ECONNREFUSED || error == ENOENT);
}

// Slow handlers for the tests of programs that run together: with
// TAVELO_TEST_DELAY set to "<seed>:<most ms>", a message waits a random while
// before its dispatcher runs and after it returns, and a send before it goes,
// so that the programs' messages cross as they do on a busy machine; the seed
// (with the process's number) makes a run again. Unset, nothing waits.
void testDelay() {
  struct Delay {
    QRandomGenerator rng;
    quint32 most = 0;
  };
  static Delay d = [] {
    Delay r;
    const QStringList v = qEnvironmentVariable("TAVELO_TEST_DELAY").split(QLatin1Char(':'));
    if (v.size() != 2) return r;
    r.rng.seed(v[0].toUInt() ^ quint32(QCoreApplication::applicationPid()));
    r.most = v[1].toUInt();
    return r;
  }();
  if (d.most > 0) QThread::msleep(d.rng.bounded(d.most + 1));
}

bool& hubLostFlag() {
  static bool lost = false;
  return lost;
}

void stopWatchingHub() {
  HookState& state = hookState();
  state.hub = 0;
  if (state.hubTimer) state.hubTimer->stop();
}

// A lesson program ends with its hub: once the window that sent it its lesson
// is gone (its program ended, or was killed, without ending the lesson), the
// dispatcher gets the hub's end (2071) as if the hub had sent it, so that no
// hidden lesson program is left running without a hub.
void checkHub() {
  HookState& state = hookState();
  if (state.hooked == 0 || state.hub == 0 || !state.dispatcher) return stopWatchingHub();
  if (windowListening(state.hub)) return;
  const qint32 gone = state.hub;
  stopWatchingHub();
  const TrataWM_COPYDATA dispatcher = state.dispatcher;
  hubLostFlag() = true;
  dispatcher(gone, MSG_ENCERRA, QString());
  hubLostFlag() = false;
}

void startWatching(qint32 hub, bool evenGone = false) {
  HookState& state = hookState();
  // A program's own windows are never its hub, nor is a sender that names no
  // window (a frame from a tool).
  if (hub <= 0 || FrameServer::instance().widgetOf(hub) || !QCoreApplication::instance()) return;
  if (!evenGone && !windowListening(hub)) return;
  state.hub = hub;
  if (!state.hubTimer) {
    state.hubTimer = new QTimer(QCoreApplication::instance());
    state.hubTimer->setInterval(ModKestal::HubCheckMs);
    QObject::connect(state.hubTimer, &QTimer::timeout, &checkHub);
  }
  state.hubTimer->start();
}

// Messages reach the dispatcher only for the hooked window; the others' senders get 0.
quint32 route(qint32 handle, quint32 wParam, quint32 code, const QByteArray& bytes) {
  const HookState& state = hookState();
  if (handle != state.hooked || !state.dispatcher) return 0;
  if (code == MSG_TEXTO_AULA && !state.hubNamed) startWatching(qint32(wParam));
  // A copy: the dispatcher may unhook while it runs.
  const TrataWM_COPYDATA dispatcher = state.dispatcher;
  QString text = fromAnsi(bytes);
  const qsizetype zero = text.indexOf(QChar(0));
  if (zero >= 0) text.truncate(zero);
  testDelay();
  const bool taken = dispatcher(qint32(wParam), code, text);
  testDelay();
  return taken ? 1 : 0;
}

// The server of this program's windows. Its first use also installs the serving
// sender: from then on every send of this program (messages and window
// commands) keeps serving its own windows while it waits. A program that never
// publishes a window has none to serve and keeps the plain sender.
FrameServer& server() {
  FrameServer& s = FrameServer::instance();
  s.setMessageHandler(&route);
  static const bool instalado = [] {
    setFrameSender([](qint32 handle, quint32 code, quint32 wParam, const QByteArray& text) {
      return FrameServer::instance().send(handle, code, wParam, text);
    });
    return true;
  }();
  Q_UNUSED(instalado);
  return s;
}

}  // namespace

namespace ModKestal {

qint32 handleOf(QObject* widget) { return widget ? server().publish(widget) : 0; }

QObject* widgetOf(qint32 hWnd) { return server().widgetOf(hWnd); }

void Hook(qint32 hWnd, TrataWM_COPYDATA dispatcher) {
  HookState& state = hookState();
  if (hWnd <= 0 || state.hooked != 0) return;
  state.hooked = hWnd;
  state.dispatcher = std::move(dispatcher);
  server();
}

void Hook(QObject* window, TrataWM_COPYDATA dispatcher) {
  if (hookState().hooked != 0) return;
  Hook(handleOf(window), std::move(dispatcher));
}

void Unhook() {
  HookState& state = hookState();
  const qint32 hooked = state.hooked;
  state.hooked = 0;
  state.dispatcher = nullptr;
  state.hubNamed = false;
  stopWatchingHub();
  if (hooked) server().withdraw(hooked);
}

qint32 hookedWindow() { return hookState().hooked; }

bool hubLost() { return hubLostFlag(); }

void watchHub(qint32 hub) {
  HookState& state = hookState();
  state.hubNamed = true;
  if (state.hub == hub) return;
  stopWatchingHub();
  startWatching(hub, true);
}

bool SendCopyData(qint32 hWndTo, qint32 wParam, quint32 dwData, const QString& texto, bool yieldFirst) {
  if (hWndTo == 0 || wParam == 0) return false;
  QByteArray bytes = toAnsi(texto);
  if (bytes.size() > MaxTextoMensagem) return false;
  // The receiver reads the text up to its first zero; the rest never travels.
  const qsizetype zero = bytes.indexOf('\0');
  if (zero >= 0) bytes.truncate(zero);
  // The hubs' and the book viewer's yield before a send: pending events of the
  // program run once; a message of another program among them waits in the
  // program's gate when the sender is a handler.
  if (yieldFirst) QCoreApplication::processEvents();
  testDelay();
  return server().send(hWndTo, dwData, quint32(wParam), bytes);
}

void serveArrived() {
  if (hookState().hooked != 0) server().serveArrived();
}

bool windowAlive(qint32 hWnd) { return hWnd > 0 && windowListening(hWnd); }

qint32 findHub(bool blockRunnerFirst) {
  const auto manager = [] { return findWindow(caption::ScriptManager, 2); };
  const auto blockRunner = [] { return findWindow(caption::BlockRunnerPrefix, 0); };
  if (blockRunnerFirst) {
    const qint32 found = blockRunner();
    return found ? found : manager();
  }
  const qint32 found = manager();
  return found ? found : blockRunner();
}

bool isHub(qint32 hWnd) {
  if (hWnd <= 0) return false;
  const QString legenda = windowCaption(hWnd);
  return legenda == caption::ScriptManager || legenda.startsWith(caption::BlockRunnerPrefix);
}

}  // namespace ModKestal
}  // namespace tavelo
