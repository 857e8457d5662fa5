// Random-number codes: every code at the ends of the draw, and the texts that
// hold no code.
#include <gtest/gtest.h>

#include "calc/core/sorteio.h"

namespace tavelo::calc {
namespace {

TEST(RandomCodes, EveryCodeAtTheEndsOfTheDraw) {
  const struct {
    const char* code;
    const char* atZero;
    const char* atTop;  // r = 0.9995
  } cases[] = {
      {"<RN0>", "0", "9"},       {"<RN1>", "1", "9"},       {"<RND>", "10", "99"}, {"<RNC>", "100", "999"},
      {"<RNM>", "1000", "9995"}, {"<RN0I>", "0", "1"},      {"<RN1I>", "1", "10"}, {"<RNDI>", "1", "90,95"},
      {"<RNCI>", "1", "900,55"}, {"<RNMI>", "1", "8996,5"},
  };
  for (const auto& c : cases) {
    RandomSource zero([] { return 0.0f; });
    RandomSource top([] { return 0.9995f; });
    EXPECT_EQ(Sorteia_Numero(c.code, zero), c.atZero) << c.code;
    EXPECT_EQ(Sorteia_Numero(c.code, top), QString::fromUtf8(c.atTop)) << c.code;
  }
}

TEST(RandomCodes, TextsWithoutAKnownCodeGiveNothing) {
  RandomSource r([] { return 0.5f; });
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"", ""},
      {"42", ""},
      {"<A1+B1>", ""},
      {"<OPER>", ""},
      {"<rn1>", ""},                 // the marker must be upper case
      {"<RNx>", ""},                 // unknown code
      {"<RNdi>", "46"},              // the code name in any case
      {"quanto é <RN1> mais", "5"},  // words around the code are lost
      {"<RND", "55"},                // without ">" the code runs to the end
      {"<RN1><RND>", "5"},           // one code per cell
  };
  for (const auto& c : cases) EXPECT_EQ(Sorteia_Numero(QString::fromUtf8(c.text), r), c.result) << c.text;
}

TEST(RandomCodes, TheGeneratorStaysInsideEachRange) {
  RandomSource r;
  r.fixSeed(12345);
  for (int i = 0; i < 2000; ++i) {
    const int whole = Sorteia_Numero("<RN1>", r).toInt();
    EXPECT_GE(whole, 1);
    EXPECT_LE(whole, 9);
    const double two = Sorteia_Numero("<RN1I>", r).replace(',', '.').toDouble();
    EXPECT_GE(two, 1.0);
    EXPECT_LE(two, 10.0);
    const float raw = r.RndSingle();
    EXPECT_GE(raw, 0.0f);
    EXPECT_LT(raw, 1.0f);
  }
}

}  // namespace
}  // namespace tavelo::calc
