// The receiving side's defences, window commands, and hooking.
#include <QFile>
#include <QtEndian>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <optional>
#include <stdexcept>

#include "common/transport/cod_mensagem.h"
#include "common/transport/frame_server.h"
#include "common/util/janelas.h"
#include "common/util/window_registry.h"
#include "peer_fixture.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

QByteArray le32(quint32 value) {
  QByteArray bytes(4, Qt::Uninitialized);
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// Reads the receiver's answer; nothing when it closes without one.
std::optional<quint32> readAnswer(int fd, int timeoutMs = 20000) {
  QByteArray bytes;
  QDeadlineTimer deadline(timeoutMs);
  while (bytes.size() < 4 && !deadline.hasExpired()) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, int(deadline.remainingTime())) <= 0) continue;
    char buffer[4];
    const ssize_t n = ::recv(fd, buffer, size_t(4 - bytes.size()), 0);
    if (n == 0) return std::nullopt;
    if (n > 0) bytes.append(buffer, n);
  }
  if (bytes.size() < 4) {
    ADD_FAILURE() << "the receiver neither answered nor closed";
    return std::nullopt;
  }
  return qFromLittleEndian<quint32>(bytes.constData());
}

// Puts back the sender that the transport installs.
void useTransportSender() {
  setFrameSender([](qint32 handle, quint32 code, quint32 wParam, const QByteArray& text) {
    return FrameServer::instance().send(handle, code, wParam, text);
  });
}

}  // namespace

TEST_F(TransportTest, ReceiverDropsBadFramesAndKeepsServing) {
  Peer& peer = startPeer(caption::Player);
  struct Case {
    const char* name;
    QByteArray bytes;
    std::optional<quint32> answer;
  };
  const QByteArray header = le32(MSG_TEXTO_AULA) + le32(77);
  const Case cases[] = {
      {"a whole frame, byte by byte", header + le32(3) + QByteArray("ol\xe1"), 1u},
      {"length over the bound", header + le32(204800) + QByteArray(1000, 'a'), std::nullopt},
      {"length says more than comes", header + le32(100) + QByteArray(10, 'a'), std::nullopt},
      {"header cut short", header.left(7), std::nullopt},
      {"garbage", QByteArray(64, '\xff'), std::nullopt},
      {"a code below the messages that is no window command", le32(9) + le32(77) + le32(0), 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int fd = connectWindow(peer.handle);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::send(fd, c.bytes.constData(), size_t(c.bytes.size()), MSG_NOSIGNAL), c.bytes.size());
    ::shutdown(fd, SHUT_WR);
    EXPECT_EQ(readAnswer(fd), c.answer);
    ::close(fd);
  }

  // Connections that stall, before or inside the header, hold nothing up and are closed.
  const int silent = connectWindow(peer.handle);
  const int stalled = connectWindow(peer.handle);
  ASSERT_GE(silent, 0);
  ASSERT_GE(stalled, 0);
  ::send(stalled, header.constData(), 5, MSG_NOSIGNAL);
  EXPECT_TRUE(ModKestal::SendCopyData(peer.handle, own, MSG_PROXIMA, QStringLiteral("segue")));
  EXPECT_EQ(readAnswer(silent), std::nullopt);
  EXPECT_EQ(readAnswer(stalled), std::nullopt);
  ::close(silent);
  ::close(stalled);

  const auto messages = peer.messages();
  ASSERT_EQ(messages.size(), 2u) << "only the whole frames reached the dispatcher";
  EXPECT_EQ(messages[0].mid(1, 2), (QStringList{QStringLiteral("2060"), QStringLiteral("77")}));
  EXPECT_EQ(messages[0][5], QStringLiteral("ol%C3%A1"));
  EXPECT_EQ(messages[1][1], QStringLiteral("2069"));
  EXPECT_EQ(peer.process.state(), QProcess::Running);
}

// A dispatcher that fails has not taken the message: its sender hears false
// at once and the connection closes, and the error leaves through whatever
// read the frame, here this program's own send that waits for the peer, which
// sends to this program from inside its dispatcher. The transport serves on.
TEST_F(TransportTest, AFailingDispatcherAnswersFalseAndTheConnectionCloses) {
  Peer& peer = startPeer(caption::Player);
  const auto peerSent = [&](const QString& result) {
    return waitFor([&] { return peer.log().contains(QStringLiteral("sent\t") + result); });
  };
  onMessage = [](const Received&) { throw std::runtime_error("falhou"); };
  EXPECT_THROW(ModKestal::SendCopyData(peer.handle, own, MSG_TEXTO_AULA,
                                       QStringLiteral("reply|2|2111|Test sender|resultado")),
               std::runtime_error);
  EXPECT_TRUE(peerSent(QStringLiteral("0"))) << "the peer still waits for the failed dispatcher's answer";

  onMessage = nullptr;
  EXPECT_TRUE(ModKestal::SendCopyData(peer.handle, own, MSG_TEXTO_AULA,
                                      QStringLiteral("reply|2|2111|Test sender|de novo")));
  EXPECT_TRUE(peerSent(QStringLiteral("1")));
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received.back().text, QStringLiteral("de novo"));
}

TEST_F(TransportTest, WindowCommandsActOnTheWindowAndNeverReachTheDispatcher) {
  // On this program's own window, served while the command waits for its answer.
  window->show();
  EXPECT_TRUE(sendWindowCommand(own, StayOnTop));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(sendWindowCommand(own, RaiseWindow));
  EXPECT_TRUE(sendWindowCommand(own, StopStayingOnTop));
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(received.empty());

  // On another program's window.
  Peer& peer = startPeer(caption::Calculator);
  const auto ontop = [this, &peer](WindowCommand command) {
    EXPECT_TRUE(sendWindowCommand(peer.handle, command));
    EXPECT_TRUE(ModKestal::SendCopyData(peer.handle, own, MSG_TEXTO_AULA, QStringLiteral("flags")));
    return peer.log().last();
  };
  EXPECT_EQ(ontop(StayOnTop), QStringLiteral("ontop\t1"));
  EXPECT_EQ(ontop(RaiseWindow), QStringLiteral("ontop\t1"));
  EXPECT_EQ(ontop(StopStayingOnTop), QStringLiteral("ontop\t0"));
  EXPECT_EQ(peer.messages().size(), 3u) << "only the three questions";

  EXPECT_FALSE(sendWindowCommand(0, RaiseWindow));
  peer.kill();
  EXPECT_FALSE(sendWindowCommand(peer.handle, RaiseWindow));
}

// The transport acts on windows through the seam the forms kit installs: a
// program without it answers window commands with 0 and leaves its window be.
TEST_F(TransportTest, WithoutTheFormsKitWindowCommandsAnswerNothing) {
  window->show();
  Janelas* kit = instalaJanelas(nullptr);
  ASSERT_NE(kit, nullptr) << "the test main installs the forms kit";
  EXPECT_FALSE(sendWindowCommand(own, StayOnTop));
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(sendWindowCommand(own, RaiseWindow));
  instalaJanelas(kit);
  EXPECT_TRUE(sendWindowCommand(own, StayOnTop));
  EXPECT_TRUE(sendWindowCommand(own, StopStayingOnTop));
  EXPECT_TRUE(received.empty());
}

TEST_F(TransportTest, HookRoutesOneWindowAndUnhookWithdrawsIt) {
  // A second Hook is ignored; another published window of the program takes no message.
  QWidget other;
  other.setWindowTitle(caption::Worksheet);
  const qint32 otherHandle = ModKestal::handleOf(&other);
  ASSERT_GT(otherHandle, 0);
  EXPECT_NE(otherHandle, own);
  QWidget child(&other);
  EXPECT_EQ(ModKestal::handleOf(&child), otherHandle) << "a widget's handle is its window's";
  EXPECT_EQ(ModKestal::widgetOf(otherHandle), &other);
  ModKestal::Hook(otherHandle, [](qint32, quint32, const QString&) { return true; });
  ModKestal::Hook(&other, [](qint32, quint32, const QString&) { return true; });
  EXPECT_EQ(ModKestal::hookedWindow(), own);
  EXPECT_EQ(findWindow(caption::Worksheet, 2), otherHandle);
  EXPECT_FALSE(ModKestal::SendCopyData(otherHandle, own, MSG_TEXTO_AULA, QStringLiteral("x")));
  EXPECT_TRUE(ModKestal::SendCopyData(own, otherHandle, MSG_TEXTO_AULA, QStringLiteral("y")));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].wParam, otherHandle);

  // Unhook withdraws the window; handles 0 and below hook nothing; a later Hook works.
  ModKestal::Unhook();
  EXPECT_EQ(ModKestal::hookedWindow(), 0);
  EXPECT_FALSE(QFile::exists(windowCaptionPath(registry(), own)));
  EXPECT_EQ(findWindow(QStringLiteral("Test sender"), 2), 0);
  EXPECT_FALSE(ModKestal::SendCopyData(own, otherHandle, MSG_TEXTO_AULA, QStringLiteral("z")));
  for (qint32 bad : {0, -5}) ModKestal::Hook(bad, [](qint32, quint32, const QString&) { return true; });
  EXPECT_EQ(ModKestal::hookedWindow(), 0);
  ModKestal::Hook(window.get(), [this](qint32 wParam, quint32 code, const QString& text) {
    received.push_back({wParam, code, text});
    return true;
  });
  const qint32 again = ModKestal::hookedWindow();
  EXPECT_GT(again, 0);
  EXPECT_EQ(findWindow(QStringLiteral("Test sender"), 2), again);
  EXPECT_TRUE(ModKestal::SendCopyData(again, otherHandle, MSG_TEXTO_AULA, QStringLiteral("w")));
  EXPECT_EQ(received.back().text, QStringLiteral("w"));

  // A destroyed window leaves the registry.
  const QString otherCaption = windowCaptionPath(registry(), otherHandle);
  ASSERT_TRUE(QFile::exists(otherCaption));
  {
    QWidget gone;
    gone.setWindowTitle(QStringLiteral("Histórias - Tavelo"));
    const qint32 goneHandle = ModKestal::handleOf(&gone);
    EXPECT_EQ(findWindow(caption::StoryBoard, 2), goneHandle);
  }
  EXPECT_EQ(findWindow(caption::StoryBoard, 2), 0);
}

TEST_F(TransportTest, PlainSenderOfAProgramWithoutTransportSpeaksTheSameWire) {
  Peer& peer = startPeer(caption::Calculator);
  setFrameSender({});
  EXPECT_TRUE(sendWindowCommand(peer.handle, StayOnTop));
  EXPECT_TRUE(sendFrame(peer.handle, MSG_TEXTO_AULA, 5, "flags"));
  EXPECT_FALSE(sendFrame(peer.handle, MSG_ALUNO, 5, "ignore"));
  EXPECT_FALSE(sendFrame(peer.handle, MSG_ALUNO, 5, QByteArray(int(MaxFrameText) + 1, 'a')));
  useTransportSender();
  const QStringList log = peer.log();
  ASSERT_EQ(log.size(), 4);
  EXPECT_TRUE(log[1].startsWith(QLatin1String("msg\t2060\t5\t5\t")));
  EXPECT_EQ(log[2], QStringLiteral("ontop\t1"));
  EXPECT_TRUE(log[3].startsWith(QLatin1String("msg\t2109\t5\t6\t")));
  peer.kill();
  setFrameSender({});
  EXPECT_FALSE(sendWindowCommand(peer.handle, RaiseWindow));
  useTransportSender();
}

// Messages that have reached this program's window but are not read yet (a
// send returns once its answer is in, and what came beside it waits for the
// event loop): serveArrived reads each whole one now and its sender gets the
// answer; a connection still sending waits for the event loop. Without it, a
// window withdrawn before the event loop runs again drops them unanswered.
TEST_F(TransportTest, MessagesThatCameUnreadAreServedBeforeTheWindowGoes) {
  const QByteArray frame = le32(MSG_HISTORICO) + le32(77) + le32(5) + QByteArray("1,A;;");
  const int primeiro = connectWindow(own);
  const int segundo = connectWindow(own);
  const int pela_metade = connectWindow(own);
  ASSERT_GE(primeiro, 0);
  ASSERT_GE(segundo, 0);
  ASSERT_GE(pela_metade, 0);
  for (const int fd : {primeiro, segundo})
    ASSERT_EQ(::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL), frame.size());
  ::send(pela_metade, frame.constData(), 7, MSG_NOSIGNAL);
  ASSERT_TRUE(received.empty()) << "nothing is read before the event loop or serveArrived";
  ModKestal::serveArrived();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].code, quint32(MSG_HISTORICO));
  EXPECT_EQ(received[0].wParam, 77);
  EXPECT_EQ(received[1].text, QStringLiteral("1,A;;"));
  EXPECT_EQ(readAnswer(primeiro), 1u);
  EXPECT_EQ(readAnswer(segundo), 1u);
  // The rest of the frame comes: the event loop reads it.
  ::send(pela_metade, frame.constData() + 7, size_t(frame.size() - 7), MSG_NOSIGNAL);
  std::optional<quint32> resposta;
  EXPECT_TRUE(waitFor([&] {
    pollfd p{pela_metade, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    resposta = readAnswer(pela_metade);
    return true;
  }));
  EXPECT_EQ(resposta, 1u);
  EXPECT_EQ(received.size(), 3u);

  // A message left unread when the window goes is dropped, unanswered.
  const int tarde = connectWindow(own);
  ASSERT_GE(tarde, 0);
  ::send(tarde, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL);
  ModKestal::Unhook();
  EXPECT_EQ(readAnswer(tarde), std::nullopt);
  EXPECT_EQ(received.size(), 3u);
  for (const int fd : {primeiro, segundo, pela_metade, tarde}) ::close(fd);
}
