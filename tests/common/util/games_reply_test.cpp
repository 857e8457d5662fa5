#include "common/util/games_reply.h"

#include <gtest/gtest.h>

namespace tavelo {
namespace {

TEST(GamesReply, FirstRowOfTheList) {
  const std::optional<Jogo> j = jogoDaLista(QStringLiteral("12#JOGO1.EXE;Corrida;Um jogo\r\nJOGO2.EXE;Outro;x\r\n"));
  ASSERT_TRUE(j);
  EXPECT_EQ(j->arquivo, QStringLiteral("JOGO1.EXE"));
  EXPECT_EQ(j->nome, QStringLiteral("Corrida"));
  EXPECT_TRUE(j->visivel);
  const std::optional<Jogo> vazio = jogoDaLista(QString());
  ASSERT_TRUE(vazio);
  EXPECT_FALSE(vazio->visivel);
  EXPECT_EQ(vazio->arquivo, QString());
  EXPECT_FALSE(jogoDaLista(QStringLiteral("12#;sem arquivo")));
}

}  // namespace
}  // namespace tavelo
