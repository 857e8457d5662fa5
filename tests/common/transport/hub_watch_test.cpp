// A lesson program ends with its hub: the window that sent it a lesson is
// watched, and once its process is gone the program's dispatcher gets 2071
// from it, as the hub's end.
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/transport/hub.h"
#include "common/transport/hub_watch.h"
#include "common/util/msgbox.h"
#include "peer_fixture.h"
#include "support/recording_msgbox.h"

namespace tavelo::test {
namespace {

int count(const std::vector<Received>& received, quint32 code) {
  int n = 0;
  for (const Received& r : received) n += r.code == code ? 1 : 0;
  return n;
}

// The process's hub check: the application's timer at HubCheckMs.
QTimer* hubCheck() {
  for (QTimer* t : QCoreApplication::instance()->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
    if (t->interval() == ModKestal::HubCheckMs) return t;
  return nullptr;
}

// Waits until the hub check has run once more, the sign that what it would do
// about the hubs as they are now is done, in place of waiting out a while.
// False at once when no check runs: nothing can come of a watch then.
bool nextHubCheck() {
  QTimer* check = hubCheck();
  if (!check || !check->isActive()) return false;
  int ticks = 0;
  // Connected after the check itself, so it runs after it.
  const QMetaObject::Connection c = QObject::connect(check, &QTimer::timeout, [&] { ++ticks; });
  const bool ran = waitFor([&] { return ticks > 0; }, 10 * ModKestal::HubCheckMs);
  QObject::disconnect(c);
  EXPECT_TRUE(ran) << "the hub check stopped running";
  return ran;
}

// The peer sends this process a lesson, as a hub does.
void lessonFrom(Peer& hub) {
  ASSERT_TRUE(ModKestal::SendCopyData(hub.handle, ModKestal::hookedWindow(), 2099,
                                      QStringLiteral("reply|2|2060|Test sender|(0,0)<VAA>(0)<VOA>")));
}

TEST_F(TransportTest, AHubKilledAfterSendingALessonEndsTheProgramOnce) {
  Peer& hub = startPeer(caption::ScriptManager);
  lessonFrom(hub);
  ASSERT_EQ(count(received, MSG_TEXTO_AULA), 1);
  hub.kill();
  ASSERT_TRUE(waitFor([&] { return count(received, MSG_ENCERRA) == 1; }, 10 * ModKestal::HubCheckMs));
  EXPECT_EQ(received.back().wParam, hub.handle);
  // Once: the watch ends with the hub (a check still running would run once more here).
  EXPECT_FALSE(nextHubCheck());
  EXPECT_EQ(count(received, MSG_ENCERRA), 1);
}

TEST_F(TransportTest, WhatTheProgramSendsItsLostHubShowsNoBox) {
  // The end of a lost hub may answer the hub (the calculator does): nobody is
  // there to hear it, and no box waits for a click on the way out.
  RecordingMessageBoxes boxes;
  int sends = 0;
  onMessage = [&](const Received& r) {
    if (r.code == MSG_ENCERRA) sends += sendToHub(own, MSG_ENCERRA, QString()) ? 1 : 100;
  };
  Peer& hub = startPeer(caption::ScriptManager);
  lessonFrom(hub);
  hub.kill();
  ASSERT_TRUE(waitFor([&] { return sends > 0; }, 10 * ModKestal::HubCheckMs));
  EXPECT_EQ(sends, 100);  // not taken
  EXPECT_TRUE(boxes.shown().isEmpty());
  // Outside the lost hub's end, the box is shown as before.
  EXPECT_FALSE(sendToHub(own, MSG_PROXIMA, QString()));
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown().front().prompt, MsgProblemaComunicacao);
}

// The communication box is for a hub that is not there: a hub that is there
// and does not take a code (one it ignores, as the block runner the chooser's
// 2121) answers false without a box.
TEST_F(TransportTest, OnlyAMissingHubShowsTheCommunicationBox) {
  RecordingMessageBoxes boxes;
  Peer& hub = startPeer(caption::ScriptManager);
  EXPECT_FALSE(sendToHub(own, MSG_ESCOLHA, QStringLiteral("ignore")));
  ASSERT_TRUE(waitFor([&] { return hub.messages().size() == 1; }));
  EXPECT_TRUE(boxes.shown().isEmpty());
  EXPECT_TRUE(sendToHub(own, MSG_PROXIMA, QString()));
  EXPECT_TRUE(boxes.shown().isEmpty());
  hub.kill();
  EXPECT_FALSE(sendToHub(own, MSG_PROXIMA, QString()));
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown().front().prompt, MsgProblemaComunicacao);
}

TEST_F(TransportTest, TheHubIsTheSenderOfTheLastLessonAndAnUnhookStopsTheWatch) {
  Peer& first = startPeer(caption::ScriptManager);
  Peer& second = startPeer(QStringLiteral("Série: 3"));
  lessonFrom(first);
  lessonFrom(second);
  // The first hub's death is no longer this program's business.
  first.kill();
  EXPECT_TRUE(nextHubCheck());  // the second is watched
  EXPECT_EQ(count(received, MSG_ENCERRA), 0);
  // Unhooked, the program has ended: the second hub's death changes nothing.
  ModKestal::Unhook();
  second.kill();
  EXPECT_FALSE(nextHubCheck());
  EXPECT_EQ(count(received, MSG_ENCERRA), 0);
}

// A program that names its hub (the hub of the lesson it shows or is about to
// show) is watched on that window, whatever sent the last lesson; a named hub
// that is gone already gets its end at the next check.
TEST_F(TransportTest, TheHubTheProgramNamesIsWatchedAndALessonNoLongerMovesTheWatch) {
  Peer& first = startPeer(caption::ScriptManager);
  Peer& second = startPeer(QStringLiteral("Série: 3"));
  lessonFrom(first);
  ModKestal::watchHub(first.handle);
  lessonFrom(second);
  second.kill();
  EXPECT_TRUE(nextHubCheck());
  EXPECT_EQ(count(received, MSG_ENCERRA), 0) << "the second hub's lesson moved the watch";
  first.kill();
  ASSERT_TRUE(waitFor([&] { return count(received, MSG_ENCERRA) == 1; }, 10 * ModKestal::HubCheckMs));
  EXPECT_EQ(received.back().wParam, first.handle);
  // Named once it is gone: its end comes all the same.
  ModKestal::watchHub(second.handle);
  ASSERT_TRUE(waitFor([&] { return count(received, MSG_ENCERRA) == 2; }, 10 * ModKestal::HubCheckMs));
  EXPECT_EQ(received.back().wParam, second.handle);
}

TEST_F(TransportTest, ALessonFromNoWindowMakesNoHub) {
  // A frame written by a tool names a window that does not exist.
  ASSERT_TRUE(ModKestal::SendCopyData(own, 77, MSG_TEXTO_AULA, QStringLiteral("(0,0)<VAA>(0)<VOA>")));
  EXPECT_FALSE(nextHubCheck());
  EXPECT_EQ(count(received, MSG_ENCERRA), 0);
}

TEST_F(TransportTest, AMessageOtherThanALessonMakesNoHub) {
  Peer& peer = startPeer(caption::ScriptManager);
  ASSERT_TRUE(ModKestal::SendCopyData(peer.handle, own, 2099, QStringLiteral("reply|2|2123|Test sender|x")));
  peer.kill();
  EXPECT_FALSE(nextHubCheck());
  EXPECT_EQ(count(received, MSG_ENCERRA), 0);
}

}  // namespace
}  // namespace tavelo::test
