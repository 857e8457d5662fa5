#pragma once
// Fake peers run as processes of their own: fake_player (the manager's stand-in
// for the player) and fake_peer (a recording peer under any caption that answers
// from a reply fixture, reply_table.h). Both append what happens to a log file,
// one line per event: a tag, TAB, the text in base64, and for fake_peer TAB the
// sender's window handle. Tags: "ARGS" (the command line), a received code, or
// "SENT" with the code of a reply whose send returned (fake_peer adds TAB and 1
// or 0: whether the receiver took it).
//
// fake_peer's settings: TAVELO_FAKE_CAPTION (its window's caption),
// TAVELO_FAKE_LOG, TAVELO_FAKE_REPLIES (a reply fixture file), TAVELO_FAKE_REPLY_TO
// (where replies go: a whole caption, or a caption prefix ending in "*"; by
// default the requester's window), TAVELO_FAKE_END_CODE (a code after which
// it ends, e.g. 2062 or 2071) and TAVELO_FAKE_ZUDUDO (when set, it answers a
// block's request, 2112, as the script manager does: a line per script asked
// for, "Roteiro <code>" with the code in field 6).
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "support/fake_hub.h"

namespace tavelo::test {

class PlayerSandbox;

struct PeerEvent {
  QString tag;
  QString text;
  qint32 wParam = 0;
};

// The events of a peer's log, in order; empty when there is no log yet.
QList<PeerEvent> readPeerLog(const QString& path);

// fake_peer started in a sandbox.
class PeerProcess {
 public:
  // Starts fake_peer under caption, answering from the fixture text (none when
  // empty), replies going to replyTo (see TAVELO_FAKE_REPLY_TO); waits for its window.
  PeerProcess(PlayerSandbox& box, const QString& caption, const QString& fixture = QString(),
              const QString& replyTo = QString(), quint32 endCode = 0);
  bool started() const { return process_ != nullptr; }
  QProcess* process() const { return process_; }
  QString logPath() const { return log_; }

  // The messages it received, in order.
  QList<HubMessage> messages() const;
  int count(quint32 code) const;
  QStringList texts(quint32 code) const;
  bool waitFor(quint32 code, int n = 1, int timeoutMs = 20000) const;

 private:
  QString log_;
  QProcess* process_ = nullptr;
};

}  // namespace tavelo::test
