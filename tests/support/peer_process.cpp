/*
 * Starts fake_peer in a sandbox, passing its settings as environment entries, and reads back the
 * events it logs. readPeerLog parses the log from disk on every call. So messages, count, texts
 * and waitFor each see the log as it stands at that moment, and waitFor polls count until enough
 * lines with one code have appeared.
 */
#include "support/peer_process.h"

#include <QFile>
#include <QUuid>

#include "support/sandbox.h"
#include "support/wait.h"

namespace tavelo::test {

QList<PeerEvent> readPeerLog(const QString& path) {
  QList<PeerEvent> out;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return out;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split('\t');
    // The trailing newline leaves an empty last piece, which is skipped here together with any
    // line that lacks the base64 field. The handle field is 0 when it is absent.
    if (fields.size() < 2) continue;
    out.append({QString::fromUtf8(fields[0]), QString::fromUtf8(QByteArray::fromBase64(fields[1])),
                fields.size() > 2 ? fields[2].toInt() : 0});
  }
  return out;
}

PeerProcess::PeerProcess(PlayerSandbox& box, const QString& caption, const QString& fixture,
                         const QString& replyTo, quint32 endCode) {
  // Eight characters of a fresh UUID keep the log and reply files of several peers in one sandbox
  // apart.
  const QString name = QStringLiteral("peer-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
  log_ = box.path(name + QStringLiteral(".log"));
  QStringList env = {QStringLiteral("TAVELO_FAKE_CAPTION=") + caption,
                     QStringLiteral("TAVELO_FAKE_LOG=") + log_,
                     QStringLiteral("TAVELO_FAKE_REPLY_TO=") + replyTo,
                     QStringLiteral("TAVELO_FAKE_END_CODE=") + QString::number(endCode)};
  if (!fixture.isEmpty()) {
    const QString file = box.path(name + QStringLiteral(".replies"));
    QFile f(file);
    if (f.open(QIODevice::WriteOnly)) f.write(fixture.toUtf8());
    env << QStringLiteral("TAVELO_FAKE_REPLIES=") + file;
  }
  process_ = box.start(QStringLiteral("fake_peer"), {}, caption, 2, env);
}

QList<HubMessage> PeerProcess::messages() const {
  QList<HubMessage> out;
  for (const PeerEvent& e : readPeerLog(log_)) {
    bool number = false;
    // Only numeric tags are received codes: "ARGS" and "SENT" lines fail toUInt and are left out.
    const quint32 code = e.tag.toUInt(&number);
    if (number) out.append({code, e.text, e.wParam});
  }
  return out;
}

int PeerProcess::count(quint32 code) const { return int(texts(code).size()); }

QStringList PeerProcess::texts(quint32 code) const {
  QStringList out;
  for (const HubMessage& m : messages())
    if (m.code == code) out << m.text;
  return out;
}

bool PeerProcess::waitFor(quint32 code, int n, int timeoutMs) const {
  return test::waitFor([&] { return count(code) >= n; }, timeoutMs);
}

}  // namespace tavelo::test
