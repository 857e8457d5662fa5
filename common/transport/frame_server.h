#pragma once
// The transport's machinery behind ModKestal: the program's published windows
// (one listening socket each), the connections that bring frames in, and the
// sends in progress. Incoming frames are read without blocking, from socket
// notifiers in the Qt event loop or from the wait loop of a send; a frame is
// handled once it is whole. A connection that stalls longer than the read bound
// is dropped. One instance per program, on the GUI thread.
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace tavelo {

class FrameServer : public QObject {
  Q_OBJECT
 public:
  // How long an incoming connection may go without bringing a byte.
  static constexpr int ReadBoundMs = 2000;

  // What a message (a frame of code 2059 or above) to a published window does:
  // the handle it was sent to, the frame's wParam, code and text bytes.
  // Returns the answer. A handler that throws answers 0 and the connection is
  // closed; the error then leaves through whatever read the frame (the event
  // loop's socket notifier, or a send's wait).
  using MessageHandler =
      std::function<quint32(qint32 handle, quint32 wParam, quint32 code, const QByteArray& text)>;

  static FrameServer& instance();

  // Publishes the top-level window of window (a widget: common/util/janelas.h)
  // under its title, kept current; returns its handle (0 when the registry
  // cannot be used). The same handle for a window already published.
  qint32 publish(QObject* window);
  // Removes a published window's entry; nothing for an unknown handle.
  void withdraw(qint32 handle);
  qint32 handleOf(QObject* window) const;
  QObject* widgetOf(qint32 handle) const;

  void setMessageHandler(MessageHandler handler) { handler_ = std::move(handler); }

  // Sends one frame and waits for the answer while serving this program's own
  // windows; true on a nonzero answer.
  bool send(qint32 handle, quint32 code, quint32 wParam, const QByteArray& text);

  // Serves now, without waiting for more, the frames that have come for this
  // program's windows and are not read yet (a send returns once its answer is
  // in, and what came beside it waits for the event loop).
  void serveArrived();

 private:
  struct Window;
  struct Incoming;
  struct Outgoing;

  FrameServer();
  ~FrameServer() override;
  static void shutdown();

  void accept(qint32 handle);
  void readIncoming(Incoming* incoming);
  void finish(Incoming* incoming);
  void drop(Incoming* incoming);
  void dropStalled();
  int msUntilNextStall() const;
  std::unique_ptr<Incoming> take(Incoming* incoming);
  quint32 answer(qint32 handle, quint32 code, quint32 wParam, const QByteArray& text);
  void writeOutgoing(Outgoing* outgoing);

  std::map<qint32, std::unique_ptr<Window>> windows_;
  std::vector<std::unique_ptr<Incoming>> incoming_;
  std::vector<Outgoing*> outgoing_;
  MessageHandler handler_;
  QTimer* stallTimer_ = nullptr;
};

}  // namespace tavelo
