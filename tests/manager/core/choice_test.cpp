// Choice lessons over 2121: the player started in choice mode gets the scripts
// holding choice lessons, then the choice lessons of the script picked, then
// the picked lesson's text. Exact texts; tags compared exactly.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QWidget>

#include "common/transport/mod_kestal.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager::test {
namespace {

QStringList choiceFixture() {
  return {
      "INSERT INTO AU_Aulas VALUES (201, 'Escolha A', 27, 0), (202, 'Escolha B', 27, 0), (203, 'Escolha C', "
      "27, 0)",
      "INSERT INTO SP_SubPecas VALUES (201, 1, 1, 0, 0, 0, 1, '', '3', '')",
      "INSERT INTO RO_Roteiros VALUES (60, 'Escolhas', 0, 0, 1, 1, 1, -1), (61, 'Rascunho de escolha', 0, 0, "
      "1, 1, 1, 0)",
      "INSERT INTO ROxAU VALUES (60, 202, 2), (60, 201, 1), (60, 203, 3), (60, 101, 4), (61, 202, 1)",
  };
}

class ChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m.opened);
    kestal.setWindowTitle(caption::ScriptManager);
    m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  }
  void startInChoiceMode() {
    CommandOptions o;
    o.mount = true;
    m.core->afterLoad(o);
  }
  // The 2121 texts the player received since `from`.
  QStringList choices(int from = 0) {
    QStringList t;
    for (int i = from; i < player->received.size(); ++i)
      if (player->received[i].code == MSG_ESCOLHA) t << player->received[i].text;
    return t;
  }
  ManagerOnFixture m{QString(), choiceFixture()};
  QWidget kestal;
  std::unique_ptr<PeerWindow> player;
};

TEST_F(ChoiceTest, ScriptsLessonsAndTheLessonPicked) {
  player = std::make_unique<PeerWindow>(caption::Player);
  startInChoiceMode();
  EXPECT_TRUE(m.core->state().ModoMT);
  EXPECT_TRUE(m.runs.calls.isEmpty());
  // Scripts holding a choice lesson, ready or not, by name.
  EXPECT_EQ(choices(), QStringList{"(ROTS)60\tEscolhas\r\n61\tRascunho de escolha\r\n"});

  struct Case {
    const char* pick;
    const char* reply;  // nullptr: nothing is sent
  };
  const Case cases[] = {
      {"(CODROT)60",
       "(LSTAULAS)60\tEscolhas\t201\tEscolha A\r\n60\tEscolhas\t202\tEscolha B\r\n"
       "60\tEscolhas\t203\tEscolha C\r\n"},
      {"(CODROT)61", "(LSTAULAS)61\tRascunho de escolha\t202\tEscolha B\r\n"},
      {"(CODROT)40", "(LSTAULAS)Não Existe Aulas no Roteiro"},
      {"(CODROT)0", nullptr},
      {"(CODROT)", nullptr},
      {"(codrot)60", nullptr},
      {"CODROT60", nullptr},
      {"(CODROT)60 or 1=1",
       "(LSTAULAS)60\tEscolhas\t201\tEscolha A\r\n60\tEscolhas\t202\tEscolha B\r\n"
       "60\tEscolhas\t203\tEscolha C\r\n"},
      {"(CARAULA)0", "(VETAULA)"},
      {"(CARAULA)", "(VETAULA)"},
      {"(CARAULA)99999999999", "(VETAULA)"},
      {"(caraula)201", nullptr},
  };
  for (const Case& c : cases) {
    const int before = int(player->received.size());
    m.message(MSG_ESCOLHA, QString::fromUtf8(c.pick));
    const QStringList got = choices(before);
    if (c.reply)
      EXPECT_EQ(got, QStringList{QString::fromUtf8(c.reply)}) << c.pick;
    else
      EXPECT_TRUE(got.isEmpty()) << c.pick;
  }
  // The picked lesson's authoring text, read afresh.
  const int before = int(player->received.size());
  m.message(MSG_ESCOLHA, QStringLiteral("(CARAULA)201"));
  const QString lesson = m.core->texts().PecasAulaRoteiro(201);
  EXPECT_TRUE(lesson.startsWith(QStringLiteral("(1,1)201<SPÇ>1<SPÇ>1<SPÇ>"))) << lesson.toStdString();
  EXPECT_EQ(choices(before), QStringList{QStringLiteral("(VETAULA)") + lesson});
  EXPECT_TRUE(m.boxes.shown().isEmpty());
}

// A cold start: the player is started in choice mode and the list goes to
// its window once it is published, without holding the manager meanwhile.
TEST_F(ChoiceTest, ColdStartWaitsForThePlayersWindow) {
  m.core->choice().setWindowWait(60000);
  QElapsedTimer clock;
  clock.start();
  startInChoiceMode();
  EXPECT_LT(clock.elapsed(), 5000);
  ASSERT_EQ(m.runs.calls.size(), 1);
  EXPECT_TRUE(m.runs.calls.front().program.endsWith(QStringLiteral("ruvo")));
  EXPECT_EQ(m.runs.calls.front().arguments, (QStringList{QStringLiteral("/cnf:") + m.in.cfgFile,
                                                         QStringLiteral("/Hook:"), QStringLiteral("/MNT:")}));
  player = std::make_unique<PeerWindow>(caption::Player);
  ASSERT_TRUE(waitFor([&] { return !choices().isEmpty(); }, 20000));
  EXPECT_EQ(choices(), QStringList{"(ROTS)60\tEscolhas\r\n61\tRascunho de escolha\r\n"});
  EXPECT_EQ(m.core->state().hWndRuvo, player->handle());
}

// A player that cannot start: its message, nothing awaited.
TEST_F(ChoiceTest, APlayerThatCannotStart) {
  m.runs.result = false;
  startInChoiceMode();
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_EQ(m.boxes.shown().front().prompt, Mensagem_Programa_Ausente(QStringLiteral("ruvo")));
}

}  // namespace
}  // namespace tavelo::manager::test
