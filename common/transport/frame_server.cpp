#include "common/transport/frame_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "common/transport/cod_mensagem.h"
#include "common/util/janelas.h"
#include "common/util/window_registry.h"

namespace tavelo {

struct FrameServer::Window {
  qint32 handle = 0;
  QString folder;
  int fd = -1;
  QSocketNotifier* notifier = nullptr;
  QPointer<QObject> widget;
  QMetaObject::Connection titleChanged;
  QMetaObject::Connection destroyed;
};

struct FrameServer::Incoming {
  qint32 handle = 0;
  int fd = -1;
  QByteArray buffer;
  qsizetype have = 0;
  qint64 lastProgress = 0;
  QSocketNotifier* notifier = nullptr;
};

struct FrameServer::Outgoing {
  int fd = -1;
  QByteArray frame;
  qsizetype written = 0;
  bool failed = false;
};

namespace {

FrameServer* theServer = nullptr;

qint64 nowMs() { return QDeadlineTimer::current().deadline(); }

bool sameUser(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == ::getuid();
}

// Raise, stay on top, stop staying on top: what the hubs do to a lesson window.
quint32 performWindowCommand(QObject* window, quint32 command) {
  Janelas* seam = janelas();
  if (!window || !seam) return 0;
  switch (command) {
    case RaiseWindow: return seam->traz(window) ? 1 : 0;
    case StayOnTop:
    case StopStayingOnTop: return seam->ficaNoTopo(window, command == StayOnTop) ? 1 : 0;
    default: return 0;
  }
}

QObject* topLevelOf(QObject* object) {
  Janelas* seam = janelas();
  return seam ? seam->janelaDe(object) : object;
}

}  // namespace

FrameServer& FrameServer::instance() {
  if (!theServer) {
    theServer = new FrameServer;
    qAddPostRoutine(&FrameServer::shutdown);
  }
  return *theServer;
}

void FrameServer::shutdown() {
  delete theServer;
  theServer = nullptr;
}

FrameServer::FrameServer() {
  // Programs killed without withdrawing their windows are cleared away before
  // this one publishes its own.
  removeStaleWindows();
  stallTimer_ = new QTimer(this);
  stallTimer_->setInterval(ReadBoundMs / 4);
  connect(stallTimer_, &QTimer::timeout, this, [this] {
    dropStalled();
    if (incoming_.empty()) stallTimer_->stop();
  });
}

FrameServer::~FrameServer() {
  for (auto& [handle, window] : windows_) {
    removeWindowEntry(window->folder, handle);
    ::close(window->fd);
  }
  for (auto& incoming : incoming_) ::close(incoming->fd);
}

qint32 FrameServer::publish(QObject* window) {
  if (!window) return 0;
  window = topLevelOf(window);
  if (const qint32 known = handleOf(window)) return known;
  const QString folder = windowRegistryFolder();
  if (folder.isEmpty()) return 0;
  for (int attempt = 0; attempt < 64; ++attempt) {
    const auto handle = qint32(QRandomGenerator::system()->bounded(1u, 0x7fffffffu));
    // Published only once it listens: a sweep of another start never cuts it off.
    const int fd = listenWindowSocket(folder, handle);
    if (fd < 0) {
      if (errno == EEXIST) continue;  // another window has that number
      if (errno == ENAMETOOLONG) qWarning("window registry: the folder's path is too long for a socket");
      return 0;
    }
    // The caption is written last: a window is found only once it listens.
    if (!writeWindowCaption(folder, handle, janelas() ? janelas()->titulo(window) : QString())) {
      ::close(fd);
      removeWindowEntry(folder, handle);
      return 0;
    }
    auto entry = std::make_unique<Window>();
    entry->handle = handle;
    entry->folder = folder;
    entry->fd = fd;
    entry->widget = window;
    entry->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(entry->notifier, &QSocketNotifier::activated, this, [this, handle] { accept(handle); });
    if (Janelas* seam = janelas())
      entry->titleChanged = seam->segueTitulo(window, this, [folder, handle](const QString& title) {
        writeWindowCaption(folder, handle, title);
      });
    entry->destroyed = connect(window, &QObject::destroyed, this, [this, handle] { withdraw(handle); });
    windows_[handle] = std::move(entry);
    return handle;
  }
  return 0;
}

void FrameServer::withdraw(qint32 handle) {
  auto found = windows_.find(handle);
  if (found == windows_.end()) return;
  std::unique_ptr<Window> window = std::move(found->second);
  windows_.erase(found);
  disconnect(window->titleChanged);
  disconnect(window->destroyed);
  removeWindowEntry(window->folder, handle);
  // The notifier may be the one whose signal is running now.
  window->notifier->setEnabled(false);
  window->notifier->deleteLater();
  ::close(window->fd);
}

qint32 FrameServer::handleOf(QObject* window) const {
  if (!window) return 0;
  window = topLevelOf(window);
  for (const auto& [handle, entry] : windows_)
    if (entry->widget == window) return handle;
  return 0;
}

QObject* FrameServer::widgetOf(qint32 handle) const {
  auto found = windows_.find(handle);
  return found == windows_.end() ? nullptr : found->second->widget.data();
}

void FrameServer::accept(qint32 handle) {
  std::vector<Incoming*> accepted;
  for (;;) {
    auto found = windows_.find(handle);
    if (found == windows_.end()) break;
    const int fd = ::accept4(found->second->fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (!sameUser(fd)) {
      ::close(fd);
      continue;
    }
    auto incoming = std::make_unique<Incoming>();
    incoming->handle = handle;
    incoming->fd = fd;
    incoming->buffer.resize(FrameHeaderSize);
    incoming->lastProgress = nowMs();
    Incoming* raw = incoming.get();
    incoming->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(incoming->notifier, &QSocketNotifier::activated, this, [this, raw] { readIncoming(raw); });
    incoming_.push_back(std::move(incoming));
    accepted.push_back(raw);
  }
  if (!incoming_.empty() && !stallTimer_->isActive()) stallTimer_->start();
  // A frame handled here may run a dispatcher that serves the others first.
  for (Incoming* incoming : accepted) readIncoming(incoming);
}

void FrameServer::readIncoming(Incoming* incoming) {
  const auto alive = std::any_of(incoming_.begin(), incoming_.end(),
                                 [incoming](const auto& held) { return held.get() == incoming; });
  if (!alive) return;
  for (;;) {
    if (incoming->have >= FrameHeaderSize) {
      const FrameHeader header = decodeFrameHeader(incoming->buffer.constData());
      if (header.length > MaxFrameText) return drop(incoming);
      const qsizetype whole = FrameHeaderSize + qsizetype(header.length);
      if (incoming->buffer.size() < whole) incoming->buffer.resize(whole);
      if (incoming->have == whole) return finish(incoming);
    }
    const ssize_t n = ::recv(incoming->fd, incoming->buffer.data() + incoming->have,
                             size_t(incoming->buffer.size() - incoming->have), 0);
    if (n > 0) {
      incoming->have += n;
      incoming->lastProgress = nowMs();
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;
    } else {
      return drop(incoming);  // closed before the frame was whole, or broken
    }
  }
}

std::unique_ptr<FrameServer::Incoming> FrameServer::take(Incoming* incoming) {
  auto found = std::find_if(incoming_.begin(), incoming_.end(),
                            [incoming](const auto& held) { return held.get() == incoming; });
  std::unique_ptr<Incoming> owned = std::move(*found);
  incoming_.erase(found);
  owned->notifier->setEnabled(false);
  owned->notifier->deleteLater();
  owned->notifier = nullptr;
  return owned;
}

void FrameServer::finish(Incoming* incoming) {
  std::unique_ptr<Incoming> owned = take(incoming);
  const FrameHeader header = decodeFrameHeader(owned->buffer.constData());
  // The text is lent from the buffer, which outlives the call.
  const QByteArray text = QByteArray::fromRawData(owned->buffer.constData() + FrameHeaderSize, header.length);
  const auto reply = [fd = owned->fd](quint32 result) {
    char bytes[4];
    qToLittleEndian<quint32>(result, bytes);
    ::send(fd, bytes, sizeof bytes, MSG_NOSIGNAL);
    ::close(fd);
  };
  quint32 result = 0;
  try {
    result = answer(owned->handle, header.code, header.wParam, text);
  } catch (...) {
    // A handler that failed did not take the message: the sender hears so at
    // once, and the error goes on to the program as any handler's error.
    reply(0);
    throw;
  }
  reply(result);
}

void FrameServer::drop(Incoming* incoming) { ::close(take(incoming)->fd); }

void FrameServer::dropStalled() {
  const qint64 now = nowMs();
  std::vector<Incoming*> stalled;
  for (const auto& incoming : incoming_)
    if (now - incoming->lastProgress >= ReadBoundMs) stalled.push_back(incoming.get());
  for (Incoming* incoming : stalled) drop(incoming);
}

int FrameServer::msUntilNextStall() const {
  if (incoming_.empty()) return -1;
  qint64 earliest = incoming_.front()->lastProgress;
  for (const auto& incoming : incoming_) earliest = std::min(earliest, incoming->lastProgress);
  return int(std::clamp<qint64>(earliest + ReadBoundMs - nowMs(), 0, ReadBoundMs));
}

quint32 FrameServer::answer(qint32 handle, quint32 code, quint32 wParam, const QByteArray& text) {
  if (code < MSG_PRIMEIRA) return performWindowCommand(widgetOf(handle), code);
  // A copy: the dispatcher may replace the handler while it runs.
  const MessageHandler handler = handler_;
  return handler ? handler(handle, wParam, code, text) : 0;
}

void FrameServer::writeOutgoing(Outgoing* outgoing) {
  while (!outgoing->failed && outgoing->written < outgoing->frame.size()) {
    const ssize_t n = ::send(outgoing->fd, outgoing->frame.constData() + outgoing->written,
                             size_t(outgoing->frame.size() - outgoing->written), MSG_NOSIGNAL);
    if (n > 0)
      outgoing->written += n;
    else if (n < 0 && errno == EINTR)
      continue;
    else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
      return;
    else
      outgoing->failed = true;
  }
}

bool FrameServer::send(qint32 handle, quint32 code, quint32 wParam, const QByteArray& text) {
  const int fd = connectWindow(handle);
  if (fd < 0) return false;
  Outgoing out;
  out.fd = fd;
  out.frame = encodeFrame(code, wParam, text);
  outgoing_.push_back(&out);
  // The send is put away however the wait ends: a handler run inside it may fail.
  struct Closing {
    std::vector<Outgoing*>& list;
    Outgoing* out;
    ~Closing() {
      list.erase(std::find(list.begin(), list.end(), out));
      ::close(out->fd);
    }
  } closing{outgoing_, &out};
  writeOutgoing(&out);

  // The wait: the answer, the rest of this and of any outer send's frame, and
  // the frames coming in for this program's windows. Nothing else runs. A
  // frame that comes meanwhile reaches the program's dispatcher, whose gate
  // (handler_gate.h) runs it here only when this send takes its code;
  // otherwise it waits behind the handler that is sending.
  enum Kind { Answer, Write, Listen, Read };
  struct Watched {
    Kind kind;
    qint32 handle;
    void* object;
  };
  char answerBytes[4];
  int got = 0;
  bool result = false;
  bool done = false;
  std::vector<pollfd> fds;
  std::vector<Watched> watched;
  while (!done && !out.failed) {
    fds.clear();
    watched.clear();
    if (out.written == out.frame.size()) {
      fds.push_back({out.fd, POLLIN, 0});
      watched.push_back({Answer, 0, &out});
    }
    for (Outgoing* outgoing : outgoing_) {
      if (outgoing->failed || outgoing->written == outgoing->frame.size()) continue;
      fds.push_back({outgoing->fd, POLLOUT, 0});
      watched.push_back({Write, 0, outgoing});
    }
    for (const auto& [windowHandle, window] : windows_) {
      fds.push_back({window->fd, POLLIN, 0});
      watched.push_back({Listen, windowHandle, nullptr});
    }
    for (const auto& incoming : incoming_) {
      fds.push_back({incoming->fd, POLLIN, 0});
      watched.push_back({Read, 0, incoming.get()});
    }
    const int rc = ::poll(fds.data(), nfds_t(fds.size()), msUntilNextStall());
    if (rc < 0 && errno != EINTR) break;
    for (size_t i = 0; rc > 0 && i < fds.size() && !done; ++i) {
      if (fds[i].revents == 0) continue;
      const Watched& w = watched[i];
      switch (w.kind) {
        case Answer: {
          const ssize_t n = ::recv(out.fd, answerBytes + got, size_t(4 - got), 0);
          if (n > 0) got += int(n);
          if (got == 4) result = qFromLittleEndian<quint32>(answerBytes) != 0;
          if (got == 4 || n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) done = true;
          break;
        }
        case Write:
          // Only sends still waiting on the stack are listed, so the pointer is good.
          writeOutgoing(static_cast<Outgoing*>(w.object));
          break;
        case Listen: accept(w.handle); break;
        case Read: readIncoming(static_cast<Incoming*>(w.object)); break;
      }
    }
    dropStalled();
  }
  return result;
}

void FrameServer::serveArrived() {
  // Rounds that wait for nothing, until no window and no connection has a byte.
  for (;;) {
    std::vector<pollfd> fds;
    std::vector<std::pair<qint32, Incoming*>> watched;
    for (const auto& [handle, window] : windows_) {
      fds.push_back({window->fd, POLLIN, 0});
      watched.emplace_back(handle, nullptr);
    }
    for (const auto& incoming : incoming_) {
      fds.push_back({incoming->fd, POLLIN, 0});
      watched.emplace_back(0, incoming.get());
    }
    if (fds.empty()) return;
    const int rc = ::poll(fds.data(), nfds_t(fds.size()), 0);
    if (rc < 0 && errno == EINTR) continue;
    if (rc <= 0) return;
    // A frame served here may withdraw a window or end a connection: each is
    // looked up again (accept and readIncoming pass over what is gone). A
    // connection still sending its frame is read later, from the event loop.
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      if (watched[i].second)
        readIncoming(watched[i].second);
      else
        accept(watched[i].first);
    }
  }
}

}  // namespace tavelo
