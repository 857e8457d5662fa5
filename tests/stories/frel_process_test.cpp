// The story board as a real process beside a fake hub: a story answered with
// the ready message, the hub's games reply, a text the reader refuses, no hub
// at all, and the hub's 2071 that ends it.
#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "support/fake_hub.h"
#include "support/sandbox.h"
#include "tests/stories/historia_teste.h"

namespace tavelo::stories {
namespace {

using tavelo::test::FakeHub;
using tavelo::test::PlayerSandbox;

QString umaHistoria(float codigo = 9231) {
  return teste::texto(
      teste::historia(2, 1, {{teste::fig("sol"), teste::fig("lua", "1")}, {teste::fig("casa")}}, codigo));
}

QProcess* iniciaFrel(PlayerSandbox& box) {
  return box.start(QStringLiteral("frel"), {QStringLiteral("/Hook:")}, caption::StoryBoard);
}

TEST(StoryBoardProcess, AStoryIsAnsweredWithTheReadyMessageAndTheHubs2071EndsIt) {
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  hub.answer(MSG_DADOS_JOGO, MSG_DADOS_JOGO, QStringLiteral("9023#historia.txt;Histórias;Como jogar"));
  QProcess* frel = iniciaFrel(box);
  ASSERT_NE(frel, nullptr);

  ASSERT_TRUE(hub.sendTo(caption::StoryBoard, MSG_TEXTO_AULA, umaHistoria()));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
  const tavelo::test::HubMessage pronto = hub.messages().front();
  EXPECT_EQ(pronto.text, QString());
  EXPECT_NE(pronto.wParam, 0);
  // The same story again, and another one: each set-up answers once.
  ASSERT_TRUE(hub.sendTo(caption::StoryBoard, MSG_TEXTO_AULA, umaHistoria()));
  ASSERT_TRUE(hub.sendTo(caption::StoryBoard, MSG_TEXTO_AULA, umaHistoria(9232)));
  EXPECT_TRUE(hub.waitFor(MSG_DADOS_JOGO, 3));
  EXPECT_EQ(hub.messages().size(), 3);
  EXPECT_EQ(box.msgboxLog(), QString());

  hub.sendTo(caption::StoryBoard, MSG_ENCERRA, QString());
  EXPECT_TRUE(PlayerSandbox::waitForExit(frel));
  EXPECT_EQ(frel->exitCode(), 0);
}

TEST(StoryBoardProcess, TheBlockRunnerIsTheHubWhenTheManagerIsAbsent) {
  PlayerSandbox box;
  FakeHub hub(QStringLiteral("Série: 2"));
  ASSERT_NE(iniciaFrel(box), nullptr);
  ASSERT_TRUE(hub.sendTo(caption::StoryBoard, MSG_TEXTO_AULA, umaHistoria()));
  EXPECT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
}

TEST(StoryBoardProcess, ARefusedTextStillGetsTheReadyMessageAndTheNextStoryPlays) {
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  QProcess* frel = iniciaFrel(box);
  ASSERT_NE(frel, nullptr);
  for (const QString& texto : {QStringLiteral("(70000,70000)"), QString(), umaHistoria()}) {
    ASSERT_TRUE(hub.sendTo(caption::StoryBoard, MSG_TEXTO_AULA, texto));
  }
  EXPECT_TRUE(hub.waitFor(MSG_DADOS_JOGO, 3));
  EXPECT_EQ(frel->state(), QProcess::Running);
}

TEST(StoryBoardProcess, WithoutAHubTheBoardSaysSoAndGoesOn) {
  PlayerSandbox box;
  // A peer that is no hub (the lesson runner's caption) sends the story.
  FakeHub outro(QStringLiteral("Tavelo | teste"));
  QProcess* frel = iniciaFrel(box);
  ASSERT_NE(frel, nullptr);
  ASSERT_TRUE(outro.sendTo(caption::StoryBoard, MSG_TEXTO_AULA, umaHistoria()));
  EXPECT_TRUE(FakeHub::waitUntil([&] { return box.msgboxLog().contains(MsgProblemaComunicacao); }));
  EXPECT_TRUE(box.msgboxLog().startsWith(TituloGanchos + QLatin1Char('\t') + QString::number(64)));
  EXPECT_EQ(frel->state(), QProcess::Running);
  outro.sendTo(caption::StoryBoard, MSG_ENCERRA, QString());
  EXPECT_TRUE(PlayerSandbox::waitForExit(frel));
}

// The session's end (the system's SIGTERM) ends the story shown as the
// board's close does, so that its hub hears 2071 once, and then the program;
// a board that never had a story ends at once, telling nobody.
TEST(StoryBoardProcess, TheSessionsEndTellsTheHubOfTheStoryShownAndEnds) {
  for (const bool historia : {false, true}) {
    SCOPED_TRACE(historia);
    PlayerSandbox box;
    FakeHub hub(caption::ScriptManager);
    QProcess* frel = iniciaFrel(box);
    ASSERT_NE(frel, nullptr);
    if (historia) {
      ASSERT_TRUE(hub.sendTo(caption::StoryBoard, MSG_TEXTO_AULA, umaHistoria()));
      ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
    } else {
      // Taken from its event loop: the board is past its start-up.
      ASSERT_TRUE(hub.sendTo(caption::StoryBoard, MSG_DADOS_JOGO, QString()));
    }
    hub.clear();
    frel->terminate();
    ASSERT_TRUE(PlayerSandbox::waitForExit(frel));
    EXPECT_EQ(frel->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(frel->exitCode(), 0);
    EXPECT_EQ(hub.count(MSG_ENCERRA), historia ? 1 : 0);
    EXPECT_EQ(hub.messages().size(), historia ? 1 : 0);
    EXPECT_EQ(box.msgboxLog(), QString());
  }
}

}  // namespace
}  // namespace tavelo::stories
