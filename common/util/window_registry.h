#pragma once
// The registry of published windows: every window that the suite finds by
// caption is one Unix-domain stream socket in the registry folder, named by its
// handle in decimal, beside a caption file "<handle>.caption" (the caption in
// UTF-8, no line end, replaced by write-and-rename). This header is the lookup
// side and the wire format; publishing and receiving live in common/transport.
//
// Wire format, one message per connection: a 12-byte header of three unsigned
// 32-bit little-endian numbers (code, wParam, n), then n bytes of Windows-1252
// text (no zero byte), n at most 204,799. After the receiver has handled it, it
// answers one unsigned 32-bit little-endian number, nonzero when taken.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace tavelo {

// The registry folder ($TAVELO_RUNTIME_DIR, else $XDG_RUNTIME_DIR/tavelo, else
// /tmp/tavelo-<uid>), created with mode 0700 when missing and narrowed to 0700
// when it is ours. Empty when it cannot be made or belongs to another user.
QString windowRegistryFolder();

// The handle of a live published window whose caption equals caption (mode 2) or
// starts with it (mode 0); 0 when none. Stale entries met on the way are removed.
// With several matches, the most recently published or renamed one.
qint32 findWindow(const QString& caption, int mode);

// The caption of a live published window; empty when the handle names none.
QString windowCaption(qint32 handle);

// Removes the entries of every window whose process is gone (a socket nobody
// listens on, a caption without its socket, a socket left half published by a
// process that died), so that programs killed without withdrawing their
// windows leave nothing behind; live windows stay. Run when a program starts
// publishing. The number of window entries removed.
int removeStaleWindows();

// A listening socket published under handle in folder: bound and listening
// under a name of this process's own ("<handle>.<pid>.tmp", which no lookup
// or sweep takes for an entry) and only then renamed to "<handle>" (never over
// another window's socket), so that another program's sweep never meets it
// refusing connections and takes it for a dead one's. The socket is the
// user's only (mode 0600). -1 on failure, with errno EEXIST when the handle is
// another window's.
int listenWindowSocket(const QString& folder, qint32 handle);

// Window commands carried below the message codes: performed by the peer's
// transport on its own window, never passed to its dispatcher.
enum WindowCommand : quint32 { RaiseWindow = 1, StayOnTop = 2, StopStayingOnTop = 3 };

// Sends a window command to a published window; false when it is not there.
bool sendWindowCommand(qint32 handle, WindowCommand command);

// --- Wire primitives shared with the transport ---

inline constexpr int FrameHeaderSize = 12;
inline constexpr quint32 MaxFrameText = 204799;

struct FrameHeader {
  quint32 code = 0;
  quint32 wParam = 0;
  quint32 length = 0;
};

// The 12 header bytes followed by the text.
QByteArray encodeFrame(quint32 code, quint32 wParam, const QByteArray& text);
// Reads a header from 12 bytes.
FrameHeader decodeFrameHeader(const char* bytes);

// Paths of a handle's registry entry in folder.
QString windowSocketPath(const QString& folder, qint32 handle);
QString windowCaptionPath(const QString& folder, qint32 handle);

// A connected, non-blocking, close-on-exec socket to a published window of the
// same user; -1 when it is not there. A socket that refuses the connection is a
// dead process's: its entry is removed.
int connectWindow(qint32 handle);

// Writes the caption file of a handle atomically; false on failure.
bool writeWindowCaption(const QString& folder, qint32 handle, const QString& caption);

// Removes a handle's caption file and socket.
void removeWindowEntry(const QString& folder, qint32 handle);

// Sends one frame and waits for the answer; true on a nonzero answer. The
// default blocks plainly; the transport installs one that keeps serving its own
// windows while it waits. An empty sender restores the default.
using FrameSender = std::function<bool(qint32 handle, quint32 code, quint32 wParam, const QByteArray& text)>;
void setFrameSender(FrameSender sender);
bool sendFrame(qint32 handle, quint32 code, quint32 wParam, const QByteArray& text);

}  // namespace tavelo
