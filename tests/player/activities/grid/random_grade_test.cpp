// Without libFuzzer: a few thousand random and mutated grid lesson texts through
// the marker engine and the grid, from a fixed seed so that a failure repeats.
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "grade_check.h"
#include "montagem_check.h"
#include "support/random_seed.h"

namespace tavelo::player::grade::test {
namespace {

TEST(GradeRandomTexts, EngineAndGridTakeAnyText) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20240506);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  QRandomGenerator rng(semente);
  const QStringList seeds = gradeSeeds();
  for (int round = 0; round < 2000; ++round) {
    QString text = seeds.at(int(rng.bounded(seeds.size())));
    const int edits = int(rng.bounded(1, 10));
    for (int e = 0; e < edits; ++e) text = mutateGrade(text, rng);
    const QString problem = checkGradeText(text);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ntext: " << text.left(400).toStdString();
  }
}

// Clipboard answers and mode entries of any shape, and grids typed from them.
TEST(GradeRandomTexts, AuthoringPanelTakesAnyText) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20240507);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  QRandomGenerator rng(semente);
  const QStringList seeds{QStringLiteral("C:\\Tavelo\\Fig\\bola.gif\t12"), QStringLiteral("Contas\t9162"),
                          QStringLiteral(" 3-TFS"), QStringLiteral("CASA SOL LUA"), QString()};
  for (int round = 0; round < 1500; ++round) {
    QString text = seeds.at(int(rng.bounded(seeds.size())));
    const int edits = int(rng.bounded(1, 8));
    for (int e = 0; e < edits; ++e) text = mutateGrade(text, rng);
    if (rng.bounded(4) == 0) text.insert(int(rng.bounded(text.size() + 1)), QLatin1Char('\t'));
    const QString problem = checkPanelText(text);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ntext: " << text.left(400).toStdString();
  }
}

}  // namespace
}  // namespace tavelo::player::grade::test
