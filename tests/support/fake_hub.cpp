/*
 * A window published under a caption that records every message hooked to it and answers from a
 * reply table, sending each reply while the sender still waits. The constructor hooks dispatch;
 * the destructor unhooks only if this window is still the hooked one.
 */
#include "support/fake_hub.h"

#include "common/transport/mod_kestal.h"
#include "common/util/window_registry.h"
#include "support/wait.h"

namespace tavelo::test {

FakeHub::FakeHub(const QString& caption) : window_(std::make_unique<QWidget>()) {
  window_->setWindowTitle(caption);
  handle_ = ModKestal::handleOf(window_.get());
  ModKestal::Hook(handle_, [this](qint32 wParam, quint32 code, const QString& text) {
    return dispatch(wParam, code, text);
  });
}

FakeHub::~FakeHub() {
  // A hook installed later for another window is left alone.
  if (ModKestal::hookedWindow() == handle_) ModKestal::Unhook();
  window_.reset();
}

bool FakeHub::dispatch(qint32 wParam, quint32 code, const QString& text) {
  messages_.append({code, text, wParam});
  QList<Reply> replies = table_.repliesFor(code, text);
  // The games reply goes after the table's replies, to the player's window by exact caption.
  if (code == MSG_DADOS_JOGO && !gamesReply_.isEmpty()) {
    replies.append(Reply{MSG_DADOS_JOGO, gamesReply_, caption::Player, 2});
  }
  for (const Reply& r : replies) {
    // Target order: the reply's own caption, then the caption set by replyTo, else the requester's
    // window from wParam.
    qint32 to = wParam;
    if (!r.toCaption.isEmpty()) {
      to = findWindow(r.toCaption, r.toMode);
    } else if (!replyCaption_.isEmpty()) {
      to = findWindow(replyCaption_, replyMode_);
    }
    // No window found (0) records the reply as not taken without sending it.
    const bool taken = to != 0 && ModKestal::SendCopyData(to, handle_, r.code, r.text);
    sent_.append({r.code, r.text, to, taken});
  }
  // The callback runs after the replies, so it sees the peer's answers already sent.
  if (onMessage_) onMessage_(messages_.back());
  return refused_.count(code) == 0;
}

void FakeHub::setGamesReply(const QString& text) { gamesReply_ = text; }

int FakeHub::count(quint32 code) const {
  int n = 0;
  for (const HubMessage& m : messages_) n += m.code == code ? 1 : 0;
  return n;
}

QStringList FakeHub::texts(quint32 code) const {
  QStringList out;
  for (const HubMessage& m : messages_)
    if (m.code == code) out << m.text;
  return out;
}

bool FakeHub::waitUntil(const std::function<bool()>& done, int timeoutMs) {
  return test::waitFor(done, timeoutMs);
}

bool FakeHub::waitFor(quint32 code, int n, int timeoutMs) {
  return waitUntil([&] { return count(code) >= n; }, timeoutMs);
}

bool FakeHub::sendTo(const QString& caption, quint32 code, const QString& text, int mode) {
  const qint32 target = findWindow(caption, mode);
  return target != 0 && ModKestal::SendCopyData(target, handle_, code, text);
}

}  // namespace tavelo::test
