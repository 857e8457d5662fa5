#include "common/transport/mod_kestal.h"

#include <QCoreApplication>
#include <QWidget>

#include "common/transport/frame_server.h"
#include "common/util/ansi.h"
#include "common/util/window_registry.h"

namespace tavelo {
namespace {

struct HookState {
  qint32 hooked = 0;
  TrataWM_COPYDATA dispatcher;
};

HookState& hookState() {
  static HookState state;
  return state;
}

// Messages reach the dispatcher only for the hooked window; the others' senders get 0.
quint32 route(qint32 handle, quint32 wParam, quint32 code, const QByteArray& bytes) {
  const HookState& state = hookState();
  if (handle != state.hooked || !state.dispatcher) return 0;
  // A copy: the dispatcher may unhook while it runs.
  const TrataWM_COPYDATA dispatcher = state.dispatcher;
  QString text = fromAnsi(bytes);
  const qsizetype zero = text.indexOf(QChar(0));
  if (zero >= 0) text.truncate(zero);
  return dispatcher(qint32(wParam), code, text) ? 1 : 0;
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

qint32 handleOf(QWidget* widget) { return widget ? server().publish(widget) : 0; }

QWidget* widgetOf(qint32 hWnd) { return server().widgetOf(hWnd); }

void Hook(qint32 hWnd, TrataWM_COPYDATA dispatcher) {
  HookState& state = hookState();
  if (hWnd <= 0 || state.hooked != 0) return;
  state.hooked = hWnd;
  state.dispatcher = std::move(dispatcher);
  server();
}

void Hook(QWidget* window, TrataWM_COPYDATA dispatcher) {
  if (hookState().hooked != 0) return;
  Hook(handleOf(window), std::move(dispatcher));
}

void Unhook() {
  HookState& state = hookState();
  const qint32 hooked = state.hooked;
  state.hooked = 0;
  state.dispatcher = nullptr;
  if (hooked) server().withdraw(hooked);
}

qint32 hookedWindow() { return hookState().hooked; }

bool SendCopyData(qint32 hWndTo, qint32 wParam, quint32 dwData, const QString& texto, bool yieldFirst) {
  if (hWndTo == 0 || wParam == 0) return false;
  QByteArray bytes = toAnsi(texto);
  if (bytes.size() > MaxTextoMensagem) return false;
  // The receiver reads the text up to its first zero; the rest never travels.
  const qsizetype zero = bytes.indexOf('\0');
  if (zero >= 0) bytes.truncate(zero);
  if (yieldFirst) QCoreApplication::processEvents();
  return server().send(hWndTo, dwData, quint32(wParam), bytes);
}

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

}  // namespace ModKestal
}  // namespace tavelo
