// The test support itself: reply fixtures, the in-process and out-of-process
// peers answering from inside their dispatchers, the sandbox's environment, the
// skip that fails under CI, and the X display helpers.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/scoped_env.h"
#include "common/util/window_registry.h"
#include "support/fake_hub.h"
#include "support/peer_process.h"
#include "support/reply_table.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

QStringList replyTexts(const QList<Reply>& replies) {
  QStringList out;
  for (const Reply& r : replies) out << QString::number(r.code) + QLatin1Char(':') + r.text;
  return out;
}

TEST(ReplyTable, ExactTextWinsOverAnyTextAndComputedRulesComeLast) {
  ReplyTable t;
  ASSERT_TRUE(
      t.parse("# the lesson tree\n"
              "2089\t*\t2089\t1\\tAtenção\\tfig\\tsom\\r\\n\n"
              "2090\t9001\t2090\t9001\\tDemonstração\\r\\n\n"
              "2090\t9001\t2090\tsegunda\n"
              "2090\t*\t2090\t\n"
              "\n"
              "2097\t\\*\t2097\testrela\n"));
  t.add([](quint32 code, const QString& text) {
    return code == 2111 ? QList<Reply>{{2111, text.toUpper(), {}, 2}} : QList<Reply>{};
  });
  const struct {
    quint32 code;
    QString text;
    QStringList replies;
  } cases[] = {
      {2089, "EX", {"2089:1\tAtenção\tfig\tsom\r\n"}},
      {2090, "9001", {"2090:9001\tDemonstração\r\n", "2090:segunda"}},
      {2090, "9002", {"2090:"}},
      {2097, "*", {"2097:estrela"}},
      {2097, "9001", {}},
      {2111, "ana", {"2111:ANA"}},
      {2060, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(replyTexts(t.repliesFor(c.code, c.text)), c.replies);
  }
}

TEST(ReplyTable, MalformedLinesAreRefusedWithTheirNumber) {
  for (const QString& bad : {QStringLiteral("2089\t*\t2089"), QStringLiteral("x\t*\t2089\ttexto"),
                             QStringLiteral("2089\t*\tdois\ttexto"), QStringLiteral("2089\t*\t1\ta\tb")}) {
    ReplyTable t;
    QString error;
    EXPECT_FALSE(t.parse("2089\t*\t2089\tok\n" + bad, &error)) << bad.toStdString();
    EXPECT_TRUE(error.startsWith("line 2")) << error.toStdString();
  }
}

TEST(ReplyTable, EscapesRoundTrip) {
  for (const QString& text : {QStringLiteral("a\tb\r\nc\\d"), QStringLiteral("*"), QStringLiteral(""),
                              QStringLiteral("\\t literal")}) {
    EXPECT_EQ(unescapeFixtureText(escapeFixtureText(text)), text);
    EXPECT_FALSE(escapeFixtureText(text).contains('\t'));
  }
}

TEST(Sandbox, ProgramsGetTheirOwnFoldersAndNoCd) {
  PlayerSandbox box;
  EXPECT_EQ(qEnvironmentVariable("TAVELO_RUNTIME_DIR"), box.runtimeDir());
  const QProcessEnvironment env = box.environment({"EXTRA=1=2"});
  EXPECT_EQ(env.value("HOME"), box.homeDir());
  EXPECT_EQ(env.value("XDG_DATA_HOME"), box.homeDir() + "/.local/share");
  EXPECT_EQ(env.value("TAVELO_RUNTIME_DIR"), box.runtimeDir());
  EXPECT_EQ(env.value("TAVELO_CD"), "-");
  EXPECT_EQ(env.value("QT_QPA_PLATFORM"), "offscreen");
  EXPECT_EQ(env.value("EXTRA"), "1=2");
  box.setDisplay(":77");
  box.setEnv("TAVELO_PRINT_PDF", box.path("x.pdf"));
  const QProcessEnvironment onDisplay = box.environment();
  EXPECT_FALSE(onDisplay.contains("QT_QPA_PLATFORM"));
  EXPECT_EQ(onDisplay.value("DISPLAY"), ":77");
  EXPECT_EQ(onDisplay.value("TAVELO_PRINT_PDF"), box.path("x.pdf"));
}

TEST(Sandbox, TheRegistrySettingComesBackAfterwards) {
  ScopedEnv outer("TAVELO_RUNTIME_DIR", "antes");
  { PlayerSandbox box; }
  EXPECT_EQ(qEnvironmentVariable("TAVELO_RUNTIME_DIR"), "antes");
}

// Test programs run side by side (ctest -j, other checkouts of the same user):
// each publishes its hubs and players in a registry folder of its own, never in
// the user's shared one, where one program's player would find another's hub.
TEST(TestMain, EachTestProgramHasAWindowRegistryOfItsOwn) {
  const QString own = windowRegistryFolder();
  QString shared;
  {
    ScopedEnv unset("TAVELO_RUNTIME_DIR", QByteArray());
    shared = windowRegistryFolder();
  }
  ASSERT_FALSE(own.isEmpty());
  EXPECT_NE(own, shared);
  FakeHub hub(caption::ScriptManager);
  EXPECT_EQ(findWindow(caption::ScriptManager, 2), hub.handle());
  EXPECT_TRUE(QFile::exists(own + QLatin1Char('/') + QString::number(hub.handle())));
}

// The test process is one peer (FakeHub), fake_peer the other: a request to
// fake_peer is answered from inside its dispatcher, and that answer is answered
// by FakeHub from inside its own, all before the first send returns.
TEST(Peers, RepliesTravelBackFromInsideTheDispatchers) {
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  hub.answer(MSG_LISTA_PROJETOS, MSG_LISTA_TOPICOS, "7\tTópico\r\n");
  hub.answer(MSG_LISTA_PROJETOS, "nada", MSG_LISTA_TEMAS, "");
  PeerProcess runner(box, "Tavelo | Ana (3A)",
                     "2089\tEX\t2090\t9001\n"
                     "2089\t*\t2090\tnada\n",
                     QString(), MSG_FECHA);
  ASSERT_TRUE(runner.started()) << box.errors("fake_peer").toStdString();

  ASSERT_TRUE(hub.sendTo("Tavelo |", MSG_LISTA_DISCIPLINAS, "EX", 0));
  // Already here when the send returned.
  ASSERT_EQ(hub.texts(MSG_LISTA_PROJETOS), QStringList{"9001"});
  EXPECT_EQ(hub.messages().front().wParam, findWindow("Tavelo | Ana (3A)", 2));
  ASSERT_EQ(hub.sentReplies().size(), 1);
  EXPECT_EQ(hub.sentReplies()[0].code, quint32(MSG_LISTA_TOPICOS));
  EXPECT_TRUE(hub.sentReplies()[0].taken);
  EXPECT_EQ(runner.texts(MSG_LISTA_TOPICOS), QStringList{"7\tTópico\r\n"});
  EXPECT_EQ(runner.texts(MSG_LISTA_DISCIPLINAS), QStringList{"EX"});

  ASSERT_TRUE(hub.sendTo("Tavelo |", MSG_LISTA_DISCIPLINAS, "", 0));
  EXPECT_EQ(hub.texts(MSG_LISTA_PROJETOS), (QStringList{"9001", "nada"}));
  EXPECT_EQ(runner.count(MSG_LISTA_TEMAS), 1);
  EXPECT_EQ(runner.count(MSG_LISTA_TOPICOS), 1);

  // The peer's end code ends it.
  ASSERT_TRUE(hub.sendTo("Tavelo |", MSG_FECHA, "", 0));
  EXPECT_TRUE(PlayerSandbox::waitForExit(runner.process()));
  const QList<PeerEvent> log = readPeerLog(runner.logPath());
  ASSERT_FALSE(log.isEmpty());
  EXPECT_EQ(log.front().tag, "ARGS");
}

// The manager's stand-in player ends with its hub, also when the hub was gone
// before the player's first look (a manager killed right after the start).
TEST(Peers, TheStandInPlayerEndsWhenItsManagerDiedBeforeItLooked) {
  PlayerSandbox box;
  QProcess* player = box.start(QStringLiteral("fake_player"), {}, caption::Player);
  ASSERT_NE(player, nullptr) << box.errors("fake_player").toStdString();
  EXPECT_TRUE(PlayerSandbox::waitForExit(player, 30000));
}

TEST(Peers, RepliesGoToTheNamedWindowWhenTheRequesterTakesNoMessages) {
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  PeerProcess player(box, caption::Player);
  ASSERT_TRUE(player.started()) << box.errors("fake_peer").toStdString();
  hub.answer(MSG_DADOS_JOGO, MSG_DADOS_JOGO, "3#Jogo");
  // The player reports ready from its control panel's window, which is
  // published but takes no messages: a reply to the requester is lost.
  QWidget panel;
  panel.setWindowTitle("Painel");
  const qint32 fromPanel = ModKestal::handleOf(&panel);
  ASSERT_TRUE(ModKestal::SendCopyData(hub.handle(), fromPanel, MSG_DADOS_JOGO, ""));
  ASSERT_EQ(hub.sentReplies().size(), 1);
  EXPECT_EQ(hub.sentReplies()[0].to, fromPanel);
  EXPECT_FALSE(hub.sentReplies()[0].taken);

  hub.replyTo(caption::Player);
  ASSERT_TRUE(ModKestal::SendCopyData(hub.handle(), fromPanel, MSG_DADOS_JOGO, ""));
  EXPECT_TRUE(hub.sentReplies().last().taken);
  EXPECT_EQ(player.texts(MSG_DADOS_JOGO), QStringList{"3#Jogo"});

  hub.refuse(MSG_GRAVA_AULA);
  EXPECT_FALSE(ModKestal::SendCopyData(hub.handle(), fromPanel, MSG_GRAVA_AULA, "aula"));
  EXPECT_EQ(hub.texts(MSG_GRAVA_AULA), QStringList{"aula"});
}

TEST(RequireOrSkip, SkipsHereAndFailsUnderCi) {
  const struct {
    const char* ci;
    ::testing::TestPartResult::Type expected;
  } cases[] = {{"", ::testing::TestPartResult::kSkip},
               {"false", ::testing::TestPartResult::kSkip},
               {"true", ::testing::TestPartResult::kNonFatalFailure}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ci);
    ScopedEnv ci("CI", c.ci);
    ::testing::TestPartResultArray results;
    bool answer = true;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      answer = requireOrSkip({"tavelo-no-such-program", "sh"});
    }
    EXPECT_FALSE(answer);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.GetTestPartResult(0).type(), c.expected);
    EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("tavelo-no-such-program"),
              std::string::npos);
    EXPECT_EQ(std::string(results.GetTestPartResult(0).message()).find(", sh"), std::string::npos);
  }
  ::testing::TestPartResultArray none;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &none);
    EXPECT_TRUE(requireOrSkip({"sh"}));
    EXPECT_TRUE(requireOrSkip(true, "there"));
  }
  EXPECT_EQ(none.size(), 0);
}

TEST(XDisplay, FindsAWindowClicksItAndTakesItsPicture) {
  if (!requireOrSkip({"Xvfb", "xdotool"})) return;
  VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";
  PlayerSandbox box;
  box.setDisplay(x.display());
  PeerProcess peer(box, "Janela de teste");
  ASSERT_TRUE(peer.started()) << box.errors("fake_peer").toStdString();

  const Xdo xdo(x.display());
  const QString w = xdo.waitForWindow("^Janela de teste$");
  ASSERT_FALSE(w.isEmpty());
  EXPECT_TRUE(xdo.window("^Nenhuma assim$").isEmpty());
  const QRect g = xdo.geometry(w);
  ASSERT_FALSE(g.isEmpty());
  xdo.click(w, 5, 6);
  EXPECT_EQ(xdo.pointer(), g.topLeft() + QPoint(5, 6));

  const QImage screen = grabDisplay(x.display());
  EXPECT_EQ(screen.size(), QSize(1280, 1024));
  const QString file = saveScreenshot(x.display(), "suporte_janela", w);
  ASSERT_FALSE(file.isEmpty());
  EXPECT_TRUE(file.startsWith(artefactsFolder("e2e")));
  EXPECT_EQ(QImage(file).size(), g.size());
}

// Pictures read from the server are those the screenshot program takes, with
// what lies off the screen black; the waits see a window painted, moved and
// settled, and give up on a screen that does not change or does not stop.
TEST(XDisplay, PicturesAndWaitsFollowTheScreen) {
  if (!requireOrSkip({"Xvfb", "xdotool"})) return;
  VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";
  PlayerSandbox box;
  box.setDisplay(x.display());
  PeerProcess peer(box, "Janela de teste");
  ASSERT_TRUE(peer.started()) << box.errors("fake_peer").toStdString();
  const Xdo xdo(x.display());
  const QString w = xdo.waitForWindow("^Janela de teste$");
  ASSERT_FALSE(w.isEmpty());
  const QImage painted = waitForPaintedWindow(x.display(), w);
  ASSERT_FALSE(painted.isNull()) << "the window was not painted";
  EXPECT_EQ(painted.size(), xdo.geometry(w).size());

  QTemporaryDir dir;
  QProcess shot;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", x.display());
  env.remove("QT_QPA_PLATFORM");
  shot.setProcessEnvironment(env);
  shot.start(programPath("tavelo_screenshot"), {dir.filePath("w.png"), w});
  ASSERT_TRUE(shot.waitForFinished(30000));
  ASSERT_EQ(shot.exitCode(), 0);
  EXPECT_EQ(QImage(dir.filePath("w.png")).convertToFormat(QImage::Format_RGB32), painted);

  const QImage screen = grabDisplay(x.display());
  EXPECT_TRUE(waitForPictureChange(x.display(), QString(), screen, 300).isNull()) << "nothing moved";
  EXPECT_EQ(waitForStillPicture(x.display(), QString(), 100), screen);

  xdo.run({"windowmove", w, "300", "200"});
  const QImage moved = waitForChangeToSettle(x.display(), QString(), screen);
  ASSERT_FALSE(moved.isNull());
  EXPECT_EQ(moved.copy(QRect(QPoint(300, 200), painted.size())), painted);

  xdo.run({"windowmove", w, "-20", "-10"});
  ASSERT_TRUE(waitFor([&] { return xdo.geometry(w).topLeft() == QPoint(-20, -10); }));
  const QImage partly = waitForStillPicture(x.display(), w);
  ASSERT_EQ(partly.size(), painted.size());
  EXPECT_EQ(partly.pixel(19, 9), qRgb(0, 0, 0));
  EXPECT_EQ(partly.copy(20, 10, painted.width() - 20, painted.height() - 10),
            painted.copy(0, 0, painted.width() - 20, painted.height() - 10));

  // Moved to and fro every 50 ms, the screen never stays the same for 300. The moves are
  // asked of the server from here: an xdotool started for each takes longer than that on a
  // busy machine.
  xcb_connection_t* c = xcb_connect(x.display().toLocal8Bit().constData(), nullptr);
  ASSERT_FALSE(xcb_connection_has_error(c));
  const auto closed = qScopeGuard([c] { xcb_disconnect(c); });
  QTimer mover;
  int moves = 0;
  QObject::connect(&mover, &QTimer::timeout, [&] {
    const quint32 place[] = {++moves % 2 ? 100u : 400u, 100u};
    xcb_configure_window(c, w.toUInt(), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    xcb_flush(c);
  });
  mover.start(50);
  // Every wait gives up, until the window has moved a few times: on a busy machine one picture
  // of the screen may take longer than a whole wait, and the mover runs only between pictures.
  // A wait whose first picture outlasts it returns without turning the event loop once, so the
  // mover gets its turn between the waits as well.
  QImage still;
  QElapsedTimer spent;
  spent.start();
  do {
    still = waitForStillPicture(x.display(), QString(), 300, 1500);
    const int before = moves;
    if (still.isNull()) waitFor([&] { return moves > before; });
  } while (still.isNull() && moves <= 3 && spent.elapsed() < 60000);
  EXPECT_TRUE(still.isNull());
  EXPECT_GT(moves, 3);
}

// Keys go to a window once the server says it holds the focus, and into a menu
// once something holds the keyboard grabbed; asking about the grab takes none.
TEST(XDisplay, KeysWaitForTheFocusAndMenuKeysForTheKeyboardGrab) {
  if (!requireOrSkip({"Xvfb", "xdotool"})) return;
  VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";
  PlayerSandbox box;
  box.setDisplay(x.display());
  PeerProcess peer(box, "Janela de teste");
  ASSERT_TRUE(peer.started()) << box.errors("fake_peer").toStdString();
  const Xdo xdo(x.display());
  const QString w = xdo.waitForWindow("^Janela de teste$");
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(xdo.focus(w));
  EXPECT_EQ(xdo.focused(), w);
  EXPECT_FALSE(xdo.keyboardGrabbed());
  EXPECT_FALSE(xdo.menuKey({"Escape"}, 300)) << "nothing holds the keyboard";

  // A menu of another client: a window mapped, then the keyboard grabbed for it.
  xcb_connection_t* menu = xcb_connect(x.display().toLocal8Bit().constData(), nullptr);
  ASSERT_FALSE(xcb_connection_has_error(menu));
  const auto closed = qScopeGuard([menu] { xcb_disconnect(menu); });
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(menu)).data->root;
  const xcb_window_t popup = xcb_generate_id(menu);
  xcb_create_window(menu, XCB_COPY_FROM_PARENT, popup, root, 10, 10, 50, 50, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_map_window(menu, popup);
  xcb_grab_keyboard_reply_t* grab = xcb_grab_keyboard_reply(
      menu, xcb_grab_keyboard(menu, 0, popup, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
      nullptr);
  ASSERT_NE(grab, nullptr);
  // The questions before left no grab behind, or this one would be refused.
  EXPECT_EQ(grab->status, XCB_GRAB_STATUS_SUCCESS);
  std::free(grab);
  EXPECT_TRUE(xdo.keyboardGrabbed());
  EXPECT_EQ(xdo.focused(), w) << "a grab leaves the focus where it was";
  EXPECT_TRUE(xdo.menuKey({"Escape"}, 2000));

  // Once the server has done what was asked (a reply comes after it).
  const auto done = [menu] {
    std::free(xcb_get_input_focus_reply(menu, xcb_get_input_focus(menu), nullptr));
  };
  xcb_ungrab_keyboard(menu, XCB_CURRENT_TIME);
  xcb_unmap_window(menu, popup);
  done();
  EXPECT_FALSE(xdo.keyboardGrabbed());
  // A window that is hidden or gone takes no focus, and no key is pressed for it.
  EXPECT_FALSE(xdo.key(QString::number(popup), {"Escape"}));
  xcb_destroy_window(menu, popup);
  done();
  EXPECT_FALSE(xdo.key(QString::number(popup), {"Escape"}));
  EXPECT_EQ(xdo.focused(), w);
}

TEST(Pictures, ColourShareAndCount) {
  QImage img(10, 10, QImage::Format_RGB32);
  img.fill(Qt::white);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 10; ++x) img.setPixel(x, y, qRgb(250, 10, 10));
  EXPECT_DOUBLE_EQ(colourShare(img, QColor(255, 0, 0)), 0.5);
  EXPECT_DOUBLE_EQ(colourShare(img, QColor(255, 0, 0), 10), 0.0) << "25 away is not within 10";
  EXPECT_DOUBLE_EQ(colourShare(QImage(), Qt::red), 0.0);
  EXPECT_EQ(colourCount(img, 1), 2);
}

}  // namespace
}  // namespace tavelo::test
