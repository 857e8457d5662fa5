#pragma once
// Waiting for the window of a program that a hub has just started. A new
// process needs a moment to publish its window; the wait looks the window
// registry up from the event loop, so neither this program's events nor a peer
// that is still inside its own send to us are held up: the caller returns and
// goes on in the callback.
#include <QString>
#include <QtGlobal>

#include <functional>

class QObject;

namespace tavelo {

// The interval between two looks at the registry.
inline constexpr int kWindowPollMs = 25;

// Calls done exactly once with the handle of the suite's window whose caption
// equals `caption` (modo 2) or starts with it (modo 0): as soon as it is
// published, or with 0 once timeoutMs have passed without it. A window already
// there, or a timeout of 0 or less, is answered at once, inside this call;
// otherwise the answer comes later from the event loop. When context is
// destroyed first, done is never called. besides: a window of that caption
// that is going (asked to end) and is not the one waited for.
void waitForWindow(const QString& caption, int modo, int timeoutMs, QObject* context,
                   std::function<void(qint32 hWnd)> done, qint32 besides = 0);

}  // namespace tavelo
