#pragma once
// A recording peer for tests of programs that talk: a window published under any
// caption (the script manager's, the block runner's "Série: ...", the lesson
// runner's "Tavelo | ...", a lesson program's) that records every message it
// gets and answers requests from a reply table (reply_table.h), sending each
// reply back from inside its dispatcher, so that the requester has it before its
// SendCopyData returns, as the real peers do.
//
// The transport hooks one window per process, so a test process holds one
// FakeHub at a time; a second peer runs as its own process (PeerProcess,
// peer_process.h).
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>

#include "support/reply_table.h"

namespace tavelo::test {

struct HubMessage {
  quint32 code = 0;
  QString text;
  qint32 wParam = 0;
};

// A reply the peer sent: to which window and whether that window took it.
struct SentReply {
  quint32 code = 0;
  QString text;
  qint32 to = 0;
  bool taken = false;
};

class FakeHub {
 public:
  // Publishes and hooks a window titled caption in the folder of TAVELO_RUNTIME_DIR.
  explicit FakeHub(const QString& caption);
  ~FakeHub();
  FakeHub(const FakeHub&) = delete;
  FakeHub& operator=(const FakeHub&) = delete;

  const QList<HubMessage>& messages() const { return messages_; }
  int count(quint32 code) const;
  // The texts of the messages with the code, in arrival order.
  QStringList texts(quint32 code) const;
  void clear() { messages_.clear(); }
  // Spins the event loop until n messages with the code arrived (true) or the bound passed.
  bool waitFor(quint32 code, int n = 1, int timeoutMs = 20000);
  // Spins the event loop until the predicate holds or the bound passed.
  static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000);
  // Sends to the window whose caption equals caption (mode 2) or starts with it (mode 0).
  bool sendTo(const QString& caption, quint32 code, const QString& text, int mode = 2);
  qint32 handle() const { return handle_; }
  QWidget* window() const { return window_.get(); }
  void setCaption(const QString& caption) { window_->setWindowTitle(caption); }

  // Requests answered from inside the dispatcher (see ReplyTable).
  ReplyTable& replies() { return table_; }
  void answer(quint32 request, quint32 replyCode, const QString& replyText) {
    table_.add(request, Reply{replyCode, replyText, {}, 2});
  }
  void answer(quint32 request, const QString& requestText, quint32 replyCode, const QString& replyText) {
    table_.add(request, requestText, Reply{replyCode, replyText, {}, 2});
  }
  bool loadReplies(const QString& fixtureFile, QString* error = nullptr) {
    return table_.load(fixtureFile, error);
  }
  // Where replies without a target of their own go: by default the requester's
  // window (the message's wParam); after this, the window of that caption.
  void replyTo(const QString& caption, int mode = 2) {
    replyCaption_ = caption;
    replyMode_ = mode;
  }
  const QList<SentReply>& sentReplies() const { return sent_; }

  // Answers 2123 with 2123 and this text to the player's window (none when empty).
  void setGamesReply(const QString& text);
  // Messages of the code are recorded but not taken: the sender's SendCopyData gives false.
  void refuse(quint32 code) { refused_.insert(code); }
  // Messages of the code are taken again.
  void take(quint32 code) { refused_.erase(code); }
  // Runs inside the dispatcher, once a message is recorded and its replies
  // sent: what the peer does then while its sender waits (the player says it
  // is ready with a lesson from inside the lesson's send).
  void onMessage(std::function<void(const HubMessage&)> f) { onMessage_ = std::move(f); }

 private:
  bool dispatch(qint32 wParam, quint32 code, const QString& text);

  std::unique_ptr<QWidget> window_;
  qint32 handle_ = 0;
  QList<HubMessage> messages_;
  ReplyTable table_;
  QString replyCaption_;
  int replyMode_ = 2;
  QList<SentReply> sent_;
  std::set<quint32> refused_;
  QString gamesReply_;
  std::function<void(const HubMessage&)> onMessage_;
};

}  // namespace tavelo::test
