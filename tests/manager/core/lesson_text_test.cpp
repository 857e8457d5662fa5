// The lesson text assembly on the fixture rows, against texts written by hand.
#include <gtest/gtest.h>

#include "tests/manager/fixture_texts.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager::test {
namespace {

struct TextCase {
  const char* name;
  qint32 lesson;
  QString expected;
};

class LessonTextTest : public ::testing::TestWithParam<TextCase> {};

// One-lesson texts (no script loaded): bounds from the highest piece and
// sub-piece numbers, missing figure rows and null columns as empty fields,
// the command count of the lesson's kind, nothing after "<VOA>" for a kind
// without commands or without a kind.
TEST_P(LessonTextTest, TextoAulaBancoBuildsTheLessonText) {
  ManagerOnFixture m;
  ASSERT_TRUE(m.opened);
  EXPECT_EQ(m.core->texts().TextoAulaBanco(GetParam().lesson), GetParam().expected);
  EXPECT_TRUE(m.boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fixture, LessonTextTest,
                         ::testing::Values(TextCase{"PiecesModesOptionsCommands", 101,
                                                    expand(QString(kLesson101Pieces) + kLesson101Rest)},
                                           TextCase{"OptionWithoutLessonOrFigure", 103, expand(kLesson103)},
                                           TextCase{"KindWithoutCommands", 102, expand(kLesson102)},
                                           TextCase{"NoPieces", 105, QStringLiteral("(0,0)<VAA>(0)<VOA>")},
                                           TextCase{"NoKind", 106, QStringLiteral("(0,0)<VAA>(0)<VOA>")},
                                           TextCase{"UnknownLesson", 999,
                                                    QStringLiteral("(0,0)<VAA>(0)<VOA>")}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the script loaded, the texts come from the script-wide sets, whose
// sub-piece records carry the script code as a 14th field; a lesson outside
// the script is still read on its own.
TEST(LessonTextScript, ScriptSetsAddTheScriptCode) {
  ManagerOnFixture m;
  ASSERT_TRUE(m.opened);
  m.core->runner().CarregaRoteiro(40);
  EXPECT_EQ(m.core->texts().TextoAulaBanco(101), inScript(QString(kLesson101Pieces) + kLesson101Rest, 40));
  EXPECT_EQ(m.core->texts().TextoAulaBanco(103), inScript(kLesson103, 40));
  EXPECT_EQ(m.core->texts().TextoAulaBanco(105), QStringLiteral("(0,0)<VAA>(0)<VOA>"));
  // Asked again after another lesson: the script's set is searched from its start.
  EXPECT_EQ(m.core->texts().TextoAulaBanco(101), inScript(QString(kLesson101Pieces) + kLesson101Rest, 40));
}

// The authoring text is read afresh; a lesson without sub-pieces names itself
// (not the lesson being run) before "<CODAULA>".
TEST(LessonTextAuthoring, PecasAulaRoteiroReadsAfresh) {
  ManagerOnFixture m(QStringLiteral("/EDITA"));
  ASSERT_TRUE(m.opened);
  ASSERT_TRUE(m.core->state().ModoMT);
  m.core->state().AulaAtual = 101;
  EXPECT_EQ(m.core->texts().PecasAulaRoteiro(105), QStringLiteral("105<CODAULA>(0,0)<VAA>(0)<VOA>"));
  EXPECT_EQ(m.core->texts().PecasAulaRoteiro(101), expand(QString(kLesson101Pieces) + kLesson101Rest));
  // In authoring mode the walk's text is the authoring text, changes included.
  runSql(m.in.ruvoMdb(), {"UPDATE SP_SubPecas SET SP_Texto = 'novo' WHERE AU_Cod = 103"});
  QString changed = QString(kLesson103);
  changed.replace(QStringLiteral("|tres|"), QStringLiteral("|novo|"));
  EXPECT_EQ(m.core->texts().TextoAulaBanco(103), expand(changed));
}

}  // namespace
}  // namespace tavelo::manager::test
