/*
 * Tests the games reply: the text after # gives the first row's file and name, an empty reply
 * gives an entry that is not visible, and a row with no file gives no entry.
 */
#include "common/util/games_reply.h"

#include <gtest/gtest.h>

namespace tavelo {
namespace {

TEST(GamesReply, FirstRowOfTheList) {
  const std::optional<GameEntry> j =
      parseGamesReply(QStringLiteral("12#JOGO1.EXE;Corrida;Um jogo\r\nJOGO2.EXE;Outro;x\r\n"));
  ASSERT_TRUE(j);
  EXPECT_EQ(j->file, QStringLiteral("JOGO1.EXE"));
  EXPECT_EQ(j->name, QStringLiteral("Corrida"));
  EXPECT_TRUE(j->visible);
  const std::optional<GameEntry> vazio = parseGamesReply(QString());
  ASSERT_TRUE(vazio);
  EXPECT_FALSE(vazio->visible);
  EXPECT_EQ(vazio->file, QString());
  EXPECT_FALSE(parseGamesReply(QStringLiteral("12#;sem arquivo")));
}

}  // namespace
}  // namespace tavelo
