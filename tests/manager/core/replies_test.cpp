// The manager's replies: the game answer to the program of the current lesson
// (2123) and the authoring text to the outside lesson editor (2120), sent to
// windows published in this process.
#include <gtest/gtest.h>

#include <QWidget>

#include "common/transport/mod_kestal.h"
#include "tests/manager/fixture_texts.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager::test {
namespace {

struct GameCase {
  const char* name;
  int games;            // rows of JG_Jogos (53 or more: games have files)
  const char* arquivo;  // JG_Arquivo of game 7, the game of lesson 101
  const char* reply;    // nullptr: nothing is sent
};

class GameReplyTest : public ::testing::TestWithParam<GameCase> {};

TEST_P(GameReplyTest, AnswersTheCurrentLessonsProgram) {
  const GameCase& c = GetParam();
  QStringList games{"UPDATE AU_Aulas SET JG_Cod = 7 WHERE AU_Cod = 101"};
  for (int g = 1; g <= c.games; ++g)
    games << QStringLiteral("INSERT INTO JG_Jogos VALUES (%1, 'Jogo %1', 'Desc %1', '%2')")
                 .arg(g)
                 .arg(g == 7 ? QString::fromLatin1(c.arquivo) : QStringLiteral("j.exe"));
  ManagerOnFixture m(QStringLiteral("/ROT:40"), games);
  ASSERT_TRUE(m.opened);

  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  PeerWindow player(caption::Player);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  m.core->runner().ExecutaRoteiro(40);  // the player's window is there: lesson 101 goes to it
  ASSERT_EQ(player.received.size(), 1);
  EXPECT_EQ(player.received[0].code, quint32(MSG_TEXTO_AULA));
  EXPECT_EQ(m.core->state().hWndAtual, player.handle());

  m.message(MSG_DADOS_JOGO);
  if (c.reply) {
    ASSERT_EQ(player.received.size(), 2);
    EXPECT_EQ(player.received[1].code, quint32(MSG_DADOS_JOGO));
    EXPECT_EQ(player.received[1].text, QString::fromLatin1(c.reply));
  } else {
    EXPECT_EQ(player.received.size(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Games, GameReplyTest,
    ::testing::Values(GameCase{"NoGames", 0, "", "40# ;;"},
                      // Fewer than 53 games: no file part, the set's current (first) row.
                      GameCase{"FewGames", 52, "jogo7.exe", "40# ;Jogo 1;Desc 1"},
                      GameCase{"GamesWithFiles", 53, "jogo7.exe", "40#jogo7.exe;Jogo 7;Desc 7"},
                      GameCase{"GameWithoutFile", 60, "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A program asks for its game data while it takes the lesson (before it
// answers the 2060): the manager answers inside the send, while any other
// message waits for the launch to end.
TEST(GameReplyInsideTheLesson, ReachesTheProgramBeforeItAnswersTheLesson) {
  ManagerOnFixture m(QStringLiteral("/ROT:40 /ALU:5"));
  ASSERT_TRUE(m.opened);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  PeerWindow player(caption::Player);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  qsizetype receivedInside = -1;
  qint32 alunoInside = -1;
  player.onReceive = [&](quint32 code, const QString&) {
    if (code != MSG_TEXTO_AULA) return;
    EXPECT_TRUE(m.message(MSG_DADOS_JOGO));
    EXPECT_TRUE(m.message(MSG_ALUNO, QStringLiteral("7")));
    receivedInside = player.received.size();
    alunoInside = m.core->state().AlunoAtual;
  };
  EXPECT_TRUE(m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40")));
  EXPECT_EQ(receivedInside, 2) << "the game data came inside the lesson's send";
  EXPECT_NE(alunoInside, 7) << "the pupil's change waited for the launch";
  EXPECT_EQ(m.core->state().AlunoAtual, 7);
  // The pupil's change, once the launch ended, first asks the player for
  // the answers it has not reported.
  ASSERT_EQ(player.received.size(), 3);
  EXPECT_EQ(player.received[0].code, quint32(MSG_TEXTO_AULA));
  EXPECT_EQ(player.received[1].code, quint32(MSG_DADOS_JOGO));
  EXPECT_EQ(player.received[1].text, QStringLiteral("40# ;;"));
  EXPECT_EQ(player.received[2].code, quint32(MSG_HISTORICO));
}

TEST(LessonEditorReply, SendsTheAuthoringText) {
  ManagerOnFixture m;
  ASSERT_TRUE(m.opened);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow editor(caption::LessonEditor);
  m.message(MSG_PEDE_AULA, QStringLiteral("101"));
  m.message(MSG_PEDE_AULA, QStringLiteral("105"));
  ASSERT_EQ(editor.received.size(), 2);
  EXPECT_EQ(editor.received[0].code, quint32(MSG_PEDE_AULA));
  // Handed out to be edited, each names the revision it was read at, before "<VAA>".
  QString lesson101 = expand(QString(kLesson101Pieces) + kLesson101Rest);
  const QString& text101 = editor.received[0].text;
  const qsizetype vaa = lesson101.indexOf(QStringLiteral("<VAA>"));
  EXPECT_TRUE(text101.startsWith(lesson101.left(vaa) + QStringLiteral("<VETPECA>REV=")))
      << text101.toStdString();
  EXPECT_TRUE(text101.endsWith(lesson101.mid(vaa))) << text101.toStdString();
  EXPECT_TRUE(editor.received[1].text.startsWith(QStringLiteral("105<CODAULA>(0,0)<VETPECA>REV=0;ED=")));
  EXPECT_TRUE(editor.received[1].text.endsWith(QStringLiteral("<VAA>(0)<VOA>")));
}

}  // namespace
}  // namespace tavelo::manager::test
