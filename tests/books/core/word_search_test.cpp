// The word search: hits in page order, where each one lands, and the start-of-page search.
#include <gtest/gtest.h>

#include "books/core/word_search.h"

namespace tavelo::books {
namespace {

// The search is taken by value, so draining it with next() leaves the caller's copy untouched;
// next() returns an empty optional when no hits are left.
QList<SearchHit> todos(WordSearch p) {
  QList<SearchHit> a;
  while (auto h = p.next()) a.append(*h);
  return a;
}

TEST(WordSearch, AnywhereFindsInsideWordsAndGoesOnInTheSamePage) {
  // Each hit reads {record, second field, screen, cell, selectionStart, selectionLength}; here the
  // second field is selectionStart + 1 each time. Matching ignores case and finds "casa" inside
  // "casamento", and page 2 with no match adds nothing.
  const QList<SearchHit> a = todos(WordSearch({"A Casa e o casamento", "nada", "CASA"}, "casa", false, 1));
  ASSERT_EQ(a.size(), 3);
  EXPECT_EQ(a[0], (SearchHit{1, 3, 1, 0, 2, 4}));
  EXPECT_EQ(a[1], (SearchHit{1, 12, 1, 0, 11, 4}));
  EXPECT_EQ(a[2], (SearchHit{3, 1, 3, 0, 0, 4}));
}

// Record 6 with 4 cells a screen lands on screen (6-1)/4+1 = 2, cell (6-1)%4 = 1; with one cell a
// screen it lands on screen 6, cell 0.
TEST(WordSearch, HitsLandOnTheirScreenAndCell) {
  QStringList textos(9, QStringLiteral("x"));
  textos[5] = QStringLiteral("alvo");
  const auto quatro = WordSearch(textos, "ALVO", false, 4).next();
  ASSERT_TRUE(quatro);
  EXPECT_EQ(quatro->screen, 2);
  EXPECT_EQ(quatro->cell, 1);
  const auto uma = WordSearch(textos, "alvo", false, 1).next();
  EXPECT_EQ(uma->screen, 6);
  EXPECT_EQ(uma->cell, 0);
}

// Both the word and the page are trimmed, and a page hits when it starts with the word: page 1
// hits only once though "casa" appears in it twice, "A casa" misses, and "casarão" hits. The hit
// is placed at 0 with the length of the word as typed.
TEST(WordSearch, AtTheStartTrimsBothAndTakesOneHitAPage) {
  const QList<SearchHit> a =
      todos(WordSearch({"  Casa branca casa", "A casa", "casarão"}, " casa ", true, 2));
  ASSERT_EQ(a.size(), 2);
  EXPECT_EQ(a[0].record, 1);
  EXPECT_EQ(a[0].selectionStart, 0);
  EXPECT_EQ(a[0].selectionLength, 6) << "the word as typed, blanks included";
  EXPECT_EQ(a[1].record, 3);
}

// Blanks trim to an empty word, which starts any page that has text; the empty page 2 is the one
// without a hit.
TEST(WordSearch, AWordOfBlanksAtTheStartHitsEveryPageWithText) {
  const QList<SearchHit> a = todos(WordSearch({"um", "", "b"}, "   ", true, 1));
  ASSERT_EQ(a.size(), 2);
  EXPECT_EQ(a[0].record, 1);
  EXPECT_EQ(a[1].record, 3);
}

// Accented letters match across case in both directions.
TEST(WordSearch, NothingFoundAndCaseInEitherDirection) {
  EXPECT_FALSE(WordSearch({"abc", "def"}, "xyz", false, 1).next());
  EXPECT_TRUE(WordSearch({"MAÇÃ"}, "maçã", false, 1).next());
  EXPECT_TRUE(WordSearch({"maçã"}, "MAÇÃ", false, 1).next());
}

// The hit keeps its place in the stored text: "gato" stays at 7.
TEST(WordSearch, PositionsStayThoseOfTheStoredText) {
  // "ß" upper-cases to two letters in full case mapping; one for one keeps the place.
  const auto h = WordSearch({"straße gato"}, "gato", false, 1).next();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->selectionStart, 7);
}

}  // namespace
}  // namespace tavelo::books
