// The word search: hits in page order, where each one lands, and the start-of-page search.
#include <gtest/gtest.h>

#include "books/pesquisa.h"

namespace tavelo::vudero {
namespace {

// Hits are drained until proxima returns none. The search is taken by value, so a caller's search
// object is not advanced.
QList<AcertoPesquisa> todos(Pesquisa p) {
  QList<AcertoPesquisa> a;
  while (auto h = p.proxima()) a.append(*h);
  return a;
}

TEST(Pesquisa, AnywhereFindsInsideWordsAndGoesOnInTheSamePage) {
  const QList<AcertoPesquisa> a =
      todos(Pesquisa({"A Casa e o casamento", "nada", "CASA"}, "casa", false, 1));
  ASSERT_EQ(a.size(), 3);
  // Each hit gives the page (registro), a 1-based position, the screen (tela), the cell (celula),
  // then inicio and tamanho. "Casa" at index 2 is position 3, and the second hit at 11 is position
  // 12.
  EXPECT_EQ(a[0], (AcertoPesquisa{1, 3, 1, 0, 2, 4}));
  EXPECT_EQ(a[1], (AcertoPesquisa{1, 12, 1, 0, 11, 4}));
  EXPECT_EQ(a[2], (AcertoPesquisa{3, 1, 3, 0, 0, 4}));
}

TEST(Pesquisa, HitsLandOnTheirScreenAndCell) {
  QStringList textos(9, QStringLiteral("x"));
  textos[5] = QStringLiteral("alvo");
  // With four cells a screen, page 6 lands on screen (6 - 1) / 4 + 1 = 2, cell (6 - 1) % 4 = 1.
  const auto quatro = Pesquisa(textos, "ALVO", false, 4).proxima();
  ASSERT_TRUE(quatro);
  EXPECT_EQ(quatro->tela, 2);
  EXPECT_EQ(quatro->celula, 1);
  const auto uma = Pesquisa(textos, "alvo", false, 1).proxima();
  EXPECT_EQ(uma->tela, 6);
  EXPECT_EQ(uma->celula, 0);
}

TEST(Pesquisa, AtTheStartTrimsBothAndTakesOneHitAPage) {
  const QList<AcertoPesquisa> a =
      todos(Pesquisa({"  Casa branca casa", "A casa", "casarão"}, " casa ", true, 2));
  ASSERT_EQ(a.size(), 2);
  EXPECT_EQ(a[0].registro, 1);
  EXPECT_EQ(a[0].inicio, 0);
  EXPECT_EQ(a[0].tamanho, 6) << "the word as typed, blanks included";
  EXPECT_EQ(a[1].registro, 3);
}

TEST(Pesquisa, AWordOfBlanksAtTheStartHitsEveryPageWithText) {
  // Blanks trim to an empty word that matches any page with text. The empty page 2 is skipped.
  const QList<AcertoPesquisa> a = todos(Pesquisa({"um", "", "b"}, "   ", true, 1));
  ASSERT_EQ(a.size(), 2);
  EXPECT_EQ(a[0].registro, 1);
  EXPECT_EQ(a[1].registro, 3);
}

TEST(Pesquisa, NothingFoundAndCaseInEitherDirection) {
  EXPECT_FALSE(Pesquisa({"abc", "def"}, "xyz", false, 1).proxima());
  EXPECT_TRUE(Pesquisa({"MAÇÃ"}, "maçã", false, 1).proxima());
  EXPECT_TRUE(Pesquisa({"maçã"}, "MAÇÃ", false, 1).proxima());
}

TEST(Pesquisa, PositionsStayThoseOfTheStoredText) {
  // "ß" upper-cases to two letters in full case mapping; one for one keeps the place.
  const auto h = Pesquisa({"straße gato"}, "gato", false, 1).proxima();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->inicio, 7);
}

}  // namespace
}  // namespace tavelo::vudero
