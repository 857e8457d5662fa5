// The lesson text assembly on the fixture rows, against texts written by hand.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/lesson/formato_aula.h"
#include "manager/core/lesson_rows.h"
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

// A text as the texts written by hand show it: without the revision that a
// text handed out to be edited carries (checked on its own below).
QString semRevisao(QString t) {
  static const QRegularExpression revisao(QStringLiteral("<VETPECA>REV=-?\\d+;ED=\\d+<VAA>"));
  return t.replace(revisao, QStringLiteral("<VAA>"));
}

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
    ASSERT_EQ(semRevisao(m.core->texts().TextoAulaBanco(101)), expand(expected));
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
    EXPECT_EQ(semRevisao(m.core->texts().TextoAulaBanco(101)), expand(expected));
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
  EXPECT_EQ(semRevisao(m.core->texts().TextoAulaBanco(103)), expand(changed));
}

// A text handed out to be edited (the lesson editor's, the authoring walk's)
// names the revision of the rows it was read from and an editing of its own;
// the pupils' and the chooser's texts name none.
TEST(LessonTextRevision, OnlyTheTextsHandedOutToBeEditedCarryIt) {
  for (const char* options : {"", "/EDITA"}) {
    SCOPED_TRACE(options);
    ManagerOnFixture m{QString::fromLatin1(options)};
    ASSERT_TRUE(m.opened);
    const qint64 stored = leRevisao(m.core->BDAulas().Source(), 101)->revisao;
    EXPECT_NE(stored, 0) << "the fixture's rows gave the lesson a revision";
    const auto revisao = [](const QString& t) {
      return lesson::Le_Revisao(lesson::Corta_TextoAula(t).revisao);
    };
    const auto a = revisao(*m.core->texts().LeTextoEdicao(101));
    const auto b = revisao(*m.core->texts().LeTextoEdicao(101));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->revisao, stored);
    EXPECT_EQ(b->revisao, stored);
    EXPECT_NE(a->edicao, b->edicao) << "each text handed out is an editing of its own";
    EXPECT_EQ(a->reabre, 0);
    EXPECT_FALSE(revisao(*m.core->texts().LeTextoAutoria(101)));
    EXPECT_EQ(revisao(m.core->texts().TextoAulaBanco(101)).has_value(), m.core->state().ModoMT);
    // A lesson without pieces names its code and then its revision.
    const QString vazia = *m.core->texts().LeTextoEdicao(105);
    EXPECT_TRUE(vazia.startsWith(QStringLiteral("105<CODAULA>(0,0)<VETPECA>REV=0;ED=")))
        << vazia.toStdString();
  }
}

}  // namespace
}  // namespace tavelo::manager::test
