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

// Another machine of the installation stores a lesson's option, mode and
// piece after this manager built the lesson's text once: the next text
// carries them, in the script walk as in authoring, with no restart.
TEST(LessonTextFresh, ATextCarriesWhatIsStoredWhenItIsBuilt) {
  for (const char* options : {"", "/EDITA"}) {
    SCOPED_TRACE(options);
    ManagerOnFixture m{QString::fromLatin1(options)};
    ASSERT_TRUE(m.opened);
    QString expected = QString(kLesson101Pieces) + kLesson101Rest;
    ASSERT_EQ(m.core->texts().TextoAulaBanco(101), expand(expected));
    QString error;
    ASSERT_TRUE(runSql(m.in.ruvoMdb(),
                       {"UPDATE OA_OpcoesDeAula SET OA_Texto = 'da outra' WHERE AU_Cod = 101",
                        "UPDATE SM_SubModos SET MD_Cod = 5 WHERE AU_Cod = 101 AND SM_Sequencia = 2",
                        "UPDATE SP_SubPecas SET SP_Texto = 'outra' WHERE AU_Cod = 101 AND SP_SeqPeca = 2"},
                       &error))
        << error.toStdString();
    expected.replace(QStringLiteral("texto op"), QStringLiteral("da outra"));
    expected.replace(QStringLiteral("101\t2\t1\t2\t0"), QStringLiteral("101\t2\t1\t5\t0"));
    expected.replace(QStringLiteral("|quatro|"), QStringLiteral("|outra|"));
    EXPECT_EQ(m.core->texts().TextoAulaBanco(101), expand(expected));
  }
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
