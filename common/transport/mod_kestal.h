#pragma once
// ModKestal: the message transport between the suite's programs.
//
// A window that other programs find by caption is *published*: it gets a window
// handle (a positive 32-bit number) and an entry in the window registry
// (window_registry.h) that follows its caption as it changes. A program hooks
// its main window once with its dispatcher; every message sent to that window
// then reaches the dispatcher from the Qt event loop, or from inside a
// SendCopyData of the same program that is waiting for its answer.
//
// What callers may rely on:
// - SendCopyData is synchronous: it returns after the receiver's dispatcher has
//   returned. While it waits it serves the messages (and window commands) that
//   arrive for this program's own windows, and nothing else: no timers, no
//   input. So a reply sent from inside the receiver's dispatcher has been
//   handled by the time the send returns.
// - A missing or dead receiver gives false at once; a live one may keep the
//   sender waiting as long as its dispatcher runs.
// - Window commands (raise, stay on top) are performed on the published widget
//   itself and never reach the dispatcher.
// - Everything runs on the GUI thread.
#include <QString>
#include <QtGlobal>

#include <functional>

#include "common/transport/cod_mensagem.h"

class QObject;

namespace tavelo {

// A program's dispatcher: the sender's window handle (wParam), the code and the
// decoded text (cut at its first zero character). Returns true when it took the
// message: the sender's SendCopyData then returns true.
using TrataWM_COPYDATA = std::function<bool(qint32 wParam, quint32 code, const QString& text)>;

namespace ModKestal {

// The window handle of widget's top-level window, publishing it under its
// window title on first use; the entry lives until the widget is destroyed or
// unhooked. 0 for a null widget or when the registry folder cannot be used.
qint32 handleOf(QObject* widget);

// The window of a handle published by this program; null when none.
QObject* widgetOf(qint32 hWnd);

// Routes the messages for hWnd (a handle published by this program) to the
// dispatcher. Only when hWnd > 0 and no window is hooked yet: a second Hook, for
// any window, is ignored.
void Hook(qint32 hWnd, TrataWM_COPYDATA dispatcher);

// The same for a widget: Hook(handleOf(window), dispatcher).
void Hook(QObject* window, TrataWM_COPYDATA dispatcher);

// Stops routing to the dispatcher and withdraws the hooked window from the
// registry; the hooked window becomes 0 and a later Hook works again.
void Unhook();

// The hooked window's handle; 0 when none.
qint32 hookedWindow();

// Sends one message to the window hWndTo and waits for its dispatcher.
// False, with nothing sent, when hWndTo or wParam is 0 or the text's ANSI form is
// longer than MaxTextoMensagem; false when the receiver is missing, dies or did
// not take the message. yieldFirst lets pending events run once before the send
// (the hubs and the book viewer send so).
bool SendCopyData(qint32 hWndTo, qint32 wParam, quint32 dwData, const QString& texto,
                  bool yieldFirst = false);

// Serves at once the messages that have reached this program's windows and
// are not read yet (their senders wait for the answer), without waiting for
// more. A send returns as soon as its answer is in: a message that came
// beside that answer (its sender's send crossed this one) is read from the
// event loop. A program that withdraws its window without going back there
// (a hub that closes) serves them first, so that what was sent to it before
// its close is taken, not dropped with the window. Nothing when no window is
// hooked.
void serveArrived();

// Whether the window is still there: its registry entry exists and someone
// listens on it (a peer too busy to accept counts as there). Never waits.
bool windowAlive(qint32 hWnd);

// The hub that a lesson program reports to: the script manager by its whole
// caption, else the block runner by its caption prefix (blockRunnerFirst
// reverses the order); 0 when neither exists.
qint32 findHub(bool blockRunnerFirst = false);

// Whether the window is one of the hubs: its caption is the script manager's,
// or a block runner's (of any level: two block runners may run side by side).
bool isHub(qint32 hWnd);

}  // namespace ModKestal
}  // namespace tavelo
