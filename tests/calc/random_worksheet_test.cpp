// A bounded random test of the worksheet build and the evaluator, for the
// compilers without libFuzzer: cell texts drawn from the codes, the formula
// grammar and noise.
#include <gtest/gtest.h>

#include <random>

#include "support/random_seed.h"
#include "worksheet_check.h"

namespace tavelo::calc::test {
namespace {

// Joins zero to eight pieces drawn with replacement, so a text may be empty, repeat a piece, or
// join pieces into texts no single piece holds.
QString randomCell(std::mt19937& gen) {
  static const char* const pieces[] = {
      "<",       ">",      "[",          "]",         "(",         ")",
      ",",       ":",      ";",          "!",         "+",         "-",
      "x",       "*",      "/",          "%",         "\\",        "X",
      "C(",      "A",      "B",          "J",         "K",         "Z",
      "D",       "L",      "0",          "1",         "2",         "9",
      "19",      "20",     "99999",      "-5",        "3,5",       "1.234",
      "1e30",    "1e39",   "<RN",        "<RND>",     "<RN1I>",    "<OPER>",
      "<UC",     "<DC",    "<CC",        "<MC",       "<PC",       "<>",
      "<=>",     "<<>>",   "<[C",        "C(1,1)",    "C(19,10)",  "C(0,0)",
      "C(25,1)", "C(x,1)", "[+D(1:19)]", "[*L(0:9)]", "[-D(5:2)]", " ",
      "é",       "1e64",   "1e65",       "1d-64",     "0,000001",  "3333333333333333333333333333333333",
  };
  std::uniform_int_distribution<int> count(0, 8);
  // Covers every index of the table, from 0 to its size minus one.
  std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1);
  QString t;
  for (int n = count(gen); n > 0; --n) t += QString::fromUtf8(pieces[pick(gen)]);
  return t;
}

TEST(WorksheetRandom, AnyCellTextsBuildAndEvaluateSafely) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20240611);
  // Each failure carries the seed's name; the same seed on the same standard library gives the
  // same 300 rounds, since every draw comes from gen.
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  std::mt19937 gen(semente);
  for (int round = 0; round < 300; ++round) {
    QStringList cells;
    // 211 texts: the check puts the first 210 into the lesson's cells and the last into the
    // contour of cell 1,1.
    for (int k = 0; k < 211; ++k) cells << randomCell(gen);
    const QString problem = checkWorksheet(cells);
    // Stops at the first round that breaks a rule, naming the rule and the round.
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << " in round " << round;
  }
}

}  // namespace
}  // namespace tavelo::calc::test
