// Messages between real processes: finding, sending, nesting, size bounds, dead
// peers and crossing sends.
#include <QCryptographicHash>
#include <QFile>
#include <QUrl>

#include "common/transport/cod_mensagem.h"
#include "common/util/ansi.h"
#include "common/util/window_registry.h"
#include "peer_fixture.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

// Hex MD5 digest of the raw bytes. It is compared with the fifth field of a peer's msg line, so a
// long text can be checked byte for byte without the peer logging it whole.
QString md5(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Fields of a peer's "msg" line.
quint32 codeOf(const QStringList& msg) { return msg[1].toUInt(); }
// Field 2 of the msg line is the wParam the peer received, that is, the handle the sender gave as
// itself.
qint32 wParamOf(const QStringList& msg) { return msg[2].toInt(); }
int lengthOf(const QStringList& msg) { return msg[3].toInt(); }
// The text field is percent-encoded UTF-8 (the wire test sees "ol%C3%A1" for "olá"), so decoding
// it restores accents and signs such as € and curly quotes.
QString textOf(const QStringList& msg) { return QUrl::fromPercentEncoding(msg[5].toLatin1()); }

}  // namespace

// The table shows that mode 2 matches a whole caption and mode 0 a prefix. "Ruvo" finds the player
// only with mode 0, and "Série: 3º ano" finds nothing with mode 2.
TEST_F(TransportTest, FindsEachPeerByWholeCaptionOrPrefixAndTheMessageReachesOnlyIt) {
  Peer& player = startPeer(caption::Player);
  Peer& blocks = startPeer(QStringLiteral("Série: 3º ano – Português"));
  Peer& runner = startPeer(QStringLiteral("Tavelo | Aulas do 3º ano"));
  struct Case {
    QString caption;
    int mode;
    Peer* expected;
  };
  // Each row whose window is found gets a text naming its own row. The second loop then rebuilds,
  // per peer, the texts of its rows in table order, so a message reaching the wrong peer or
  // arriving out of order fails. ScriptManager is not started yet, so both of its modes expect 0.
  const Case cases[] = {
      {caption::Player, 2, &player},
      {QStringLiteral("Ruvo"), 0, &player},
      {QStringLiteral("Ruvo"), 2, nullptr},
      {QStringLiteral("Ruvo - Tavelo "), 2, nullptr},
      {caption::BlockRunnerPrefix, 0, &blocks},
      {QStringLiteral("Série: 3º ano – Português"), 2, &blocks},
      {QStringLiteral("Série: 3º ano"), 2, nullptr},
      {caption::LessonRunnerPrefix, 0, &runner},
      {caption::ScriptManager, 2, nullptr},
      {caption::ScriptManager, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString() + " mode " + std::to_string(c.mode));
    // A result of 0 means no window matched. Rows expecting nullptr are compared against 0.
    const qint32 found = findWindow(c.caption, c.mode);
    EXPECT_EQ(found, c.expected ? c.expected->handle : 0);
    if (found) {
      EXPECT_TRUE(ModKestal::SendCopyData(found, own, MSG_TEXTO_AULA, QStringLiteral("para ") + c.caption));
    }
  }
  // Every message a peer logged must carry MSG_TEXTO_AULA and this program's handle as wParam, and
  // only the texts of its own rows may appear.
  for (Peer* peer : {&player, &blocks, &runner}) {
    SCOPED_TRACE(peer->caption.toStdString());
    QStringList texts;
    for (const QStringList& msg : peer->messages()) {
      EXPECT_EQ(codeOf(msg), MSG_TEXTO_AULA);
      EXPECT_EQ(wParamOf(msg), own);
      texts << textOf(msg);
    }
    QStringList expected;
    for (const Case& c : cases)
      if (c.expected == peer) expected << QStringLiteral("para ") + c.caption;
    EXPECT_EQ(texts, expected);
  }

  // A lesson program's hub: the manager first, else the block runner, or the other way round.
  EXPECT_EQ(ModKestal::findHub(), blocks.handle);
  Peer& manager = startPeer(caption::ScriptManager);
  EXPECT_EQ(ModKestal::findHub(), manager.handle);
  EXPECT_EQ(ModKestal::findHub(true), blocks.handle);
}

// Each row fixes the send's return value and, separately, whether the peer logs the message. A
// false result does not always mean nothing arrived.
TEST_F(TransportTest, SendResultsAndWhatTheDispatcherReceives) {
  Peer& peer = startPeer(caption::Calculator);
  struct Case {
    const char* name;
    bool toPeer;
    bool withWParam;
    quint32 code;
    QString text;
    bool result;
    bool reaches;
    QString arrives;
  };
  // MSG_ALUNO reaches the peer but returns false because its dispatcher does not take it. A zero
  // character ends the text, so only "abc" arrives. A zero window, a zero wParam or the code 7
  // returns false and sends nothing.
  const Case cases[] = {
      {"accents and cp1252 signs", true, true, MSG_TEXTO_AULA, QStringLiteral("olá, ação – € “aspas”"), true,
       true, QStringLiteral("olá, ação – € “aspas”")},
      {"empty text", true, true, MSG_DADOS_JOGO, QString(), true, true, QString()},
      {"cut at a zero character", true, true, MSG_PROXIMA,
       QStringLiteral("abc") + QChar(0) + QStringLiteral("def"), true, true, QStringLiteral("abc")},
      {"not taken by the dispatcher", true, true, MSG_ALUNO, QStringLiteral("ignore"), false, true,
       QStringLiteral("ignore")},
      {"code no program sends", true, true, 2125, QStringLiteral("x"), true, true, QStringLiteral("x")},
      {"wParam 0 sends nothing", true, false, MSG_ALUNO, QStringLiteral("never"), false, false, {}},
      {"window 0 sends nothing", false, true, MSG_ALUNO, QStringLiteral("never"), false, false, {}},
      {"code below the range is no message", true, true, 7, QStringLiteral("never"), false, false, {}},
  };
  std::vector<std::pair<quint32, QString>> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // toPeer false sends to window 0, and withWParam false passes 0 as wParam.
    EXPECT_EQ(ModKestal::SendCopyData(c.toPeer ? peer.handle : 0, c.withWParam ? own : 0, c.code, c.text),
              c.result);
    // Expected arrivals keep table order, so the comparison below also checks that the messages
    // arrive in sending order.
    if (c.reaches) expected.emplace_back(c.code, c.arrives);
  }
  std::vector<std::pair<quint32, QString>> arrived;
  for (const QStringList& msg : peer.messages()) {
    arrived.emplace_back(codeOf(msg), textOf(msg));
    // Only rows with a nonzero wParam reach the peer, so every logged wParam must be this
    // program's handle.
    EXPECT_EQ(wParamOf(msg), own);
  }
  EXPECT_EQ(arrived, expected);
}

// The text asks the peer to send a reply back to this program. This program's dispatcher answers
// that reply with MSG_ENCERRA, so three sends are in flight at once.
TEST_F(TransportTest, ReplyFromInsideTheReceiversDispatcherArrivesBeforeTheSendReturns) {
  Peer& peer = startPeer(caption::Player);
  // Our dispatcher answers the reply in turn: three sends nest across two processes.
  bool innerSent = false;
  onMessage = [&](const Received& r) {
    if (r.code == MSG_DADOS_JOGO)
      innerSent = ModKestal::SendCopyData(peer.handle, own, MSG_ENCERRA, QStringLiteral("fim"));
  };
  const bool sent = ModKestal::SendCopyData(peer.handle, own, MSG_TEXTO_AULA,
                                            QStringLiteral("reply|2|2123|Test sender|jogos"));
  // Checked before any event has run: everything happened inside the send.
  ASSERT_TRUE(sent);
  // received holds exactly one entry before any event loop has run. This proves the reply was
  // delivered while the outer send was still waiting.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].code, MSG_DADOS_JOGO);
  EXPECT_EQ(received[0].text, QStringLiteral("jogos"));
  EXPECT_EQ(received[0].wParam, peer.handle);
  EXPECT_TRUE(innerSent);
  const QStringList log = peer.log();
  // The peer's log must have four lines. The first msg line is this program's send, the second is
  // the inner message served while the peer waited on its own send, and the last is that send's
  // result.
  ASSERT_EQ(log.size(), 4);
  EXPECT_TRUE(log[1].startsWith(QLatin1String("msg\t2060\t")));
  EXPECT_TRUE(log[2].startsWith(QLatin1String("msg\t2071\t")))
      << "served while the peer waited for its own send";
  EXPECT_EQ(log[3], QStringLiteral("sent\t1"));
}

// Bytes cycle through 1 to 255 and never 0, because a zero byte would cut the text short. The
// assert checks that fromAnsi gave one character per byte.
TEST_F(TransportTest, LongestTextArrivesWholeAndALongerOneIsRefused) {
  Peer& peer = startPeer(caption::BookViewer);
  QByteArray everyByte(MaxTextoMensagem, Qt::Uninitialized);
  for (int i = 0; i < everyByte.size(); ++i) everyByte[i] = char(1 + i % 255);
  const QString longest = fromAnsi(everyByte);
  ASSERT_EQ(longest.size(), MaxTextoMensagem);

  // One character over the bound, or twice the bound, is refused before anything is sent.
  EXPECT_FALSE(ModKestal::SendCopyData(peer.handle, own, MSG_TEXTO_AULA, longest + QLatin1Char('x')));
  EXPECT_FALSE(ModKestal::SendCopyData(peer.handle, own, MSG_TEXTO_AULA, longest + longest));
  EXPECT_TRUE(ModKestal::SendCopyData(peer.handle, own, MSG_TEXTO_AULA, longest));
  // With the trailing true argument, the longest text is accepted as well.
  EXPECT_TRUE(ModKestal::SendCopyData(peer.handle, own, MSG_TEXTO_AULA, longest, true));

  const auto messages = peer.messages();
  // Both accepted sends arrive with full length and the MD5 of the original bytes, so the text
  // went through the ANSI conversion and back unchanged.
  ASSERT_EQ(messages.size(), 2u) << "the refused texts were never sent";
  for (const QStringList& msg : messages) {
    EXPECT_EQ(lengthOf(msg), MaxTextoMensagem);
    EXPECT_EQ(msg[4], md5(everyByte));
  }
}

// The peer dies in one of three ways. In each case its socket and caption files must vanish from
// the registry, and a later send must return false.
TEST_F(TransportTest, DeadPeerGivesFalseAndItsEntryIsRemoved) {
  enum How { KilledBeforeTheSend, KilledBeforeTheLookup, DiesInItsDispatcher };
  for (How how : {KilledBeforeTheSend, KilledBeforeTheLookup, DiesInItsDispatcher}) {
    SCOPED_TRACE(int(how));
    Peer& peer = startPeer(caption::StoryBoard);
    // The paths are taken while the peer is alive, so the checks after its death look at the same
    // files.
    const QString socketFile = windowSocketPath(registry(), peer.handle);
    const QString captionFile = windowCaptionPath(registry(), peer.handle);
    ASSERT_TRUE(QFile::exists(socketFile));
    ASSERT_TRUE(QFile::exists(captionFile));
    switch (how) {
      case KilledBeforeTheSend:
        peer.kill();
        EXPECT_FALSE(ModKestal::SendCopyData(peer.handle, own, MSG_TEXTO_AULA, QStringLiteral("olá")));
        break;
      case KilledBeforeTheLookup:
        peer.kill();
        EXPECT_EQ(findWindow(caption::StoryBoard, 2), 0);
        break;
      case DiesInItsDispatcher:
        // The text "die" is expected to make the peer exit inside its dispatcher. The send
        // therefore returns false, and the process must then finish within ten seconds.
        EXPECT_FALSE(ModKestal::SendCopyData(peer.handle, own, MSG_TEXTO_AULA, QStringLiteral("die")));
        ASSERT_TRUE(peer.process.waitForFinished(10000));
        EXPECT_EQ(findWindow(caption::StoryBoard, 2), 0);
        break;
    }
    EXPECT_FALSE(QFile::exists(socketFile));
    EXPECT_FALSE(QFile::exists(captionFile));
    EXPECT_FALSE(ModKestal::SendCopyData(peer.handle, own, MSG_TEXTO_AULA, QStringLiteral("olá")));
  }
}

TEST_F(TransportTest, TwoProgramsSendingToEachOtherAtOnceBothComplete) {
  Peer& blocks = startPeer(QStringLiteral("Série: 1º ano"));
  Peer& player = startPeer(caption::Player);
  const QString go = registry() + QStringLiteral("/../go");
  // Twenty each way are enough for the sends to cross many times; each one, larger than a
  // socket's buffer, wakes both programs several times, which a busy machine makes slow.
  const int count = 20;
  const int size = 150000;  // larger than a socket's buffer: the writes must interleave
  // The block runner is sent a burst order naming the player's whole caption with mode 2. The
  // player gets one naming the prefix "Série: " with mode 0. Both orders carry the count, the size
  // and the path of the go file.
  ASSERT_TRUE(ModKestal::SendCopyData(
      blocks.handle, own, MSG_TEXTO_AULA,
      QStringLiteral("burst|2|%1|%2|%3|%4").arg(caption::Player).arg(count).arg(size).arg(go)));
  ASSERT_TRUE(
      ModKestal::SendCopyData(player.handle, own, MSG_TEXTO_AULA,
                              QStringLiteral("burst|0|Série: |%1|%2|%3").arg(count).arg(size).arg(go)));
  // The go file is created only after both peers hold their orders.
  QFile(go).open(QIODevice::WriteOnly);
  for (Peer* peer : {&blocks, &player}) {
    // A peer logs "burst" followed by the count when it is done. On failure, the last 2000
    // characters of its log are printed.
    EXPECT_TRUE(waitFor([peer] { return peer->log().contains(QStringLiteral("burst\t%1").arg(count)); }))
        << peer->log().join(QLatin1Char('\n')).right(2000).toStdString();
  }
  for (Peer* peer : {&blocks, &player}) {
    SCOPED_TRACE(peer->caption.toStdString());
    const auto messages = peer->messages();
    // Message 0 is this program's burst order, and messages 1 through count are the other peer's
    // MSG_HISTORICO sends at full size.
    ASSERT_EQ(int(messages.size()), count + 1);
    const Peer* other = peer == &blocks ? &player : &blocks;
    for (int i = 1; i <= count; ++i) {
      EXPECT_EQ(codeOf(messages[i]), MSG_HISTORICO);
      EXPECT_EQ(wParamOf(messages[i]), other->handle);
      EXPECT_EQ(lengthOf(messages[i]), size);
    }
  }
}
