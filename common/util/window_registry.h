#pragma once
// The registry of published windows: every window that the suite finds by
// caption is one Unix-domain socket in the registry folder, named by its handle,
// beside a caption file "<handle>.caption". This header is the lookup side that
// the environment utility uses; publishing and receiving live in common/transport.
#include <QString>
#include <QtGlobal>

namespace tavelo {

// The registry folder ($TAVELO_RUNTIME_DIR, else $XDG_RUNTIME_DIR/tavelo, else
// /tmp/tavelo-<uid>), created with mode 0700 when missing.
QString windowRegistryFolder();

// The handle of a live published window whose caption equals caption (mode 2) or
// starts with it (mode 0); 0 when none. Stale entries met on the way are removed.
qint32 findWindow(const QString& caption, int mode);

// Window commands carried below the message codes: performed by the peer's
// transport on its own window, never passed to its dispatcher.
enum WindowCommand : quint32 { RaiseWindow = 1, StayOnTop = 2, StopStayingOnTop = 3 };

// Sends a window command to a published window; false when it is not there.
bool sendWindowCommand(qint32 handle, WindowCommand command);

}  // namespace tavelo
