#include "common/util/handler_gate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include <stdexcept>
#include <string>

#include "common/util/msgbox.h"
#include "support/wait.h"

namespace tavelo {
namespace {

// Work that comes while a handler runs (through its nested wait) runs after
// it, in order, and never inside it.
TEST(HandlerGate, WorkThatComesWhileAHandlerRunsRunsAfterItInOrder) {
  HandlerGate gate;
  QStringList order;
  const bool ranNow = gate.run([&] {
    order << "a-start";
    EXPECT_FALSE(gate.run([&] { order << "b"; }));
    EXPECT_FALSE(gate.run([&] {
      order << "c";
      gate.run([&] { order << "d"; });
    }));
    order << "a-end";
  });
  EXPECT_TRUE(ranNow);
  EXPECT_EQ(order, QStringList({"a-start", "a-end", "b", "c", "d"}));
  EXPECT_FALSE(gate.busy());
}

// A dialog that is open holds the gate: what comes meanwhile waits for it to
// close, then runs from the event loop, not inside whoever closed it; new work
// never overtakes what waits.
TEST(HandlerGate, AHoldKeepsWorkWaitingUntilItEndsAndNothingOvertakes) {
  HandlerGate gate;
  QStringList order;
  HandlerGate::Hold dialog = gate.hold();
  EXPECT_TRUE(gate.busy());
  EXPECT_FALSE(gate.run([&] { order << "first"; }));
  EXPECT_TRUE(order.isEmpty());
  dialog.release();
  EXPECT_TRUE(order.isEmpty()) << "the queue runs from the event loop";
  EXPECT_FALSE(gate.run([&] { order << "second"; })) << "queued behind the first";
  ASSERT_TRUE(test::waitFor([&] { return order.size() == 2; }, 5000));
  EXPECT_EQ(order, QStringList({"first", "second"}));
  EXPECT_FALSE(gate.busy());
}

// A dialog opened inside a handler keeps the queue waiting after the handler
// returns; two holds end only with the last.
TEST(HandlerGate, AHoldTakenInsideAHandlerOutlivesIt) {
  HandlerGate gate;
  QStringList order;
  HandlerGate::Hold outer, inner;
  gate.run([&] {
    outer = gate.hold();
    inner = gate.hold();
    gate.run([&] { order << "queued"; });
  });
  EXPECT_TRUE(order.isEmpty());
  outer.release();
  QCoreApplication::processEvents();
  EXPECT_TRUE(order.isEmpty());
  inner = HandlerGate::Hold();
  ASSERT_TRUE(test::waitFor([&] { return !order.isEmpty(); }, 5000));
  EXPECT_FALSE(gate.busy());
}

// A wait that takes a code runs that message inside it; any other is queued
// and answered by what is certain now: false leaves nothing queued.
TEST(HandlerGate, DeliverRunsTakenCodesInsideQueuesOthersAndAnswersWhatIsCertain) {
  HandlerGate gate;
  QStringList order;
  bool inside = false, queued = true, refused = true, now = false;
  gate.run([&] {
    HandlerGate::Takes wait(gate, {2123});
    inside = gate.deliver(
        2123,
        [&] {
          order << "2123";
          return true;
        },
        [] { return false; });
    queued = gate.deliver(
        2060,
        [&] {
          order << "2060";
          return false;
        },
        [] { return true; });
    refused = gate.deliver(
        2119,
        [&] {
          order << "2119";
          return true;
        },
        [] { return false; });
    order << "end";
  });
  now = gate.deliver(
      2069,
      [&] {
        order << "2069";
        return true;
      },
      [] { return false; });
  EXPECT_TRUE(inside);
  EXPECT_TRUE(queued);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(now);
  EXPECT_EQ(order, QStringList({"2123", "end", "2060", "2069"}));
}

// A program that ends on a code (the hub's end, 2102): what comes after a
// queued end is refused and never runs, the end runs once, and once it has
// run the gate takes messages again.
TEST(HandlerGate, NothingIsQueuedBehindAQueuedEnd) {
  constexpr std::uint32_t kEnd = 2102;
  HandlerGate gate;
  QStringList order;
  auto message = [&](std::uint32_t code, const QString& name) {
    return gate.deliver(
        code,
        [&order, name] {
          order << name;
          return true;
        },
        [] { return true; }, kEnd);
  };
  bool before = false, end = false, afterEnd = true, secondEnd = true;
  gate.run([&] {
    before = message(2060, "lesson");
    end = message(kEnd, "end");
    EXPECT_TRUE(gate.endQueued());
    afterEnd = message(2060, "late lesson");
    secondEnd = message(kEnd, "second end");
    order << "handler";
  });
  EXPECT_TRUE(before);
  EXPECT_TRUE(end);
  EXPECT_FALSE(afterEnd);
  EXPECT_FALSE(secondEnd);
  EXPECT_FALSE(gate.endQueued());
  EXPECT_EQ(order, QStringList({"handler", "lesson", "end"}));
  EXPECT_TRUE(message(2060, "next lesson")) << "taken again once the end has run";
  EXPECT_EQ(order.last(), "next lesson");
}

// The program's own answer still counts: an end it refuses while queued
// leaves nothing waiting and refuses nothing after it; forgetting the queue
// forgets the end too.
TEST(HandlerGate, AnEndThatIsNotQueuedRefusesNothingAfterIt) {
  constexpr std::uint32_t kEnd = 2102;
  HandlerGate gate;
  int ran = 0;
  bool ending = true;
  auto deliver = [&](std::uint32_t code) {
    return gate.deliver(
        code,
        [&] {
          ++ran;
          return true;
        },
        [&] { return !ending || code != kEnd; }, kEnd);
  };
  gate.run([&] {
    EXPECT_FALSE(deliver(kEnd));
    EXPECT_FALSE(gate.endQueued());
    EXPECT_TRUE(deliver(2060));
    ending = false;
    EXPECT_TRUE(deliver(kEnd));
    EXPECT_EQ(gate.clear(), 2);
    EXPECT_FALSE(gate.endQueued());
    EXPECT_TRUE(deliver(2060));
  });
  EXPECT_EQ(ran, 1);
}

// A message that comes through a nested wait of an event's work (a click
// whose handler sends and waits) runs once that event's work has returned; a
// message at the top level runs at once.
TEST(HandlerGate, AMessageInsideAnEventsWorkRunsAfterTheEvent) {
  HandlerGate gate;
  QStringList order;
  bool answered = false;
  {
    const HandlerGate::EventScope click(gate);
    EXPECT_TRUE(gate.run([&] { order << "click's own work"; })) << "an event's own work runs now";
    answered = gate.deliver(
        2060,
        [&] {
          order << "2060";
          return true;
        },
        [] { return true; });
    order << "after the send";
  }
  EXPECT_TRUE(answered);
  EXPECT_EQ(order, QStringList({"click's own work", "after the send", "2060"}));
  EXPECT_TRUE(gate.deliver(
      2071,
      [&] {
        order << "2071";
        return true;
      },
      [] { return false; }));
  EXPECT_EQ(order.last(), "2071");
}

// A box holds the program's gate while it is open.
TEST(HandlerGate, AMessageBoxHoldsTheProgramsGate) {
  HandlerGate gate;
  HandlerGate::setProgram(&gate);
  QStringList order;
  const MessageBoxHandler old = setMessageBoxHandler([&](const QString&, int style, const QString&) {
    EXPECT_TRUE(gate.held());
    gate.run([&] { order << "message"; });
    order << "box";
    return defaultAnswer(style);
  });
  MsgBox(QStringLiteral("Aviso"));
  setMessageBoxHandler(old);
  ASSERT_TRUE(test::waitFor([&] { return order.size() == 2; }, 5000));
  EXPECT_EQ(order, QStringList({"box", "message"}));
  HandlerGate::setProgram(nullptr);
  EXPECT_NE(&HandlerGate::program(), &gate);
}

// Work that waited behind an event's work and fails: the end of that work (a
// destructor) cannot pass the error on, so the error leaves from the event
// loop, where the program's handling of an event's error takes it as it takes
// that of work run at once; what waited behind the failed work runs only after
// that handling.
TEST(HandlerGate, AnErrorOfWorkThatWaitedLeavesFromTheEventLoopBeforeWhatWaitsBehindIt) {
  HandlerGate gate;
  QStringList order;
  {
    const HandlerGate::EventScope click(gate);
    EXPECT_TRUE(gate.deliver(
        2060,
        [&]() -> bool {
          order << "lesson";
          throw std::runtime_error("no form");
        },
        [] { return true; }));
    EXPECT_TRUE(gate.deliver(
        2071,
        [&] {
          order << "end";
          return true;
        },
        [] { return true; }));
  }
  EXPECT_EQ(order, QStringList({"lesson"}));
  EXPECT_TRUE(gate.busy()) << "what waited behind the failed work does not wait for its error";
  // The event loop hands its events' errors to the application object (the
  // player's stops the lesson): here the test takes that place.
  std::string error;
  try {
    QCoreApplication::sendPostedEvents();
  } catch (const std::runtime_error& e) {
    error = e.what();
    order << "handled";
  }
  EXPECT_EQ(error, "no form");
  ASSERT_TRUE(test::waitFor([&] { return order.size() == 3; }, 5000));
  EXPECT_EQ(order, QStringList({"lesson", "handled", "end"}));
  EXPECT_FALSE(gate.busy());
}

// A handler whose peer waits for its answer: a box that only tells comes once
// the peer has its answer, holding the gate as any box does, so that what the
// peer sends next runs once it is closed; work for after the answer follows
// it. A box that asks is answered while the peer waits.
TEST(HandlerGate, ABoxOfAHandlerWhosePeerWaitsComesOnceThePeerHasItsAnswer) {
  HandlerGate gate;
  HandlerGate::setProgram(&gate);
  QStringList order;
  const MessageBoxHandler old = setMessageBoxHandler([&](const QString& texto, int style, const QString&) {
    EXPECT_TRUE(gate.held()) << texto.toStdString();
    order << texto;
    return defaultAnswer(style);
  });
  bool answered = false;
  {
    const HandlerGate::PeerWaits hub(gate);
    answered = gate.deliver(
        2060,
        [&] {
          EXPECT_EQ(MsgBox(QStringLiteral("refused")), vbOK);
          EXPECT_EQ(MsgBox(QStringLiteral("question"), vbYesNo), vbYes);
          gate.afterAnswer([&] { order << "next request"; });
          order << "handler";
          return true;
        },
        [] { return false; });
    order << "answer";
  }
  EXPECT_TRUE(answered);
  EXPECT_TRUE(gate.deliver(
      2060,
      [&] {
        order << "next lesson";
        return true;
      },
      [] { return true; }))
      << "the next lesson is taken while the box is to come";
  EXPECT_EQ(order, QStringList({"question", "handler", "answer"}));
  ASSERT_TRUE(test::waitFor([&] { return order.size() == 6; }, 5000));
  EXPECT_EQ(order, QStringList({"question", "handler", "answer", "refused", "next request", "next lesson"}));
  setMessageBoxHandler(old);
  HandlerGate::setProgram(nullptr);
}

}  // namespace
}  // namespace tavelo
