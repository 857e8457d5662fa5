// The attention activity: its rules, and its form run by the core on a lesson.
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "player/activities/attention/atencao.h"
#include "player/activities/attention/regras_atencao.h"
#include "player/activities/form_fixture.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"
#include "support/recording_msgbox.h"

namespace tavelo::player {
namespace {

TEST(AttentionRules, PaceFromTheFirstOption) {
  struct Case {
    const char* texto;
    double segundos;
    int ms;
  };
  const Case cases[] = {
      {"0", 0, 0},  {"", 0, 0},    {"2,5", 2.5, 2500}, {"2.5", 2.5, 2500},     {"10", 6.5, 6500},
      {"-3", 0, 0}, {"abc", 0, 0}, {"6,5", 6.5, 6500}, {"1,001", 1.001, 1001}, {"1.015", 1.015, 1015}};
  for (const Case& c : cases) {
    const double s = RegrasAtencao::intervalo(QString::fromUtf8(c.texto));
    EXPECT_DOUBLE_EQ(s, c.segundos) << c.texto;
    EXPECT_EQ(RegrasAtencao::milissegundos(s), c.ms) << c.texto;
  }
}

TEST(AttentionRules, SteppingTargetAndJudging) {
  EXPECT_EQ(RegrasAtencao::proximo(1, 3), 2);
  EXPECT_EQ(RegrasAtencao::proximo(3, 3), 1);
  EXPECT_EQ(RegrasAtencao::proximo(1, 1), 1);
  EXPECT_EQ(RegrasAtencao::anterior(1, 3), 3);
  EXPECT_EQ(RegrasAtencao::anterior(2, 3), 1);
  EXPECT_EQ(RegrasAtencao::anterior(1, 1), 1);
  EXPECT_EQ(RegrasAtencao::alvo(2, 5, [](int) { return 4; }), 2);
  EXPECT_EQ(RegrasAtencao::alvo(0, 5, [](int n) { return n; }), 5);
  for (int modo : {1, 2, 3, 4}) {
    EXPECT_EQ(RegrasAtencao::parteDoAlvo(modo), modo >= 3 ? 2 : 1);
    EXPECT_EQ(RegrasAtencao::embaralha(modo), modo == 2 || modo == 4);
  }
  EXPECT_TRUE(RegrasAtencao::aceita(1, true));
  EXPECT_FALSE(RegrasAtencao::aceita(2, true));
  EXPECT_FALSE(RegrasAtencao::aceita(1, false));
  EXPECT_TRUE(RegrasAtencao::certo(QStringLiteral("a=b=c="), QStringLiteral("a=b=c=")));
  EXPECT_FALSE(RegrasAtencao::certo(QStringLiteral("a=b=c="), QStringLiteral("a=b=d=")));
}

// The form inside the core, with no hub (the boxes are recorded).
class AttentionForm : public ::testing::Test {
 protected:
  // The forms make the core's windows and the services' drawing.
  static void SetUpTestSuite() { usePlayerForms(); }
  Atencao& startLesson(int modo, const QString& ritmo, int itens = 3, int alvo = 2, int parte2 = 0) {
    lesson::Aula a;
    a.Pecas.redim(itens, parte2 ? 2 : 1);
    for (int i = 1; i <= itens; ++i) {
      a.Pecas(i, 1).Texto = QStringLiteral("item%1").arg(i);
      if (parte2) a.Pecas(i, 2).Texto = QStringLiteral("outro%1").arg(i);
      if (i == alvo) a.Pecas(i, 1).Opcao = QStringLiteral("@");
    }
    a.Modos.redim(1);
    a.Modos(1).CodAtividade = 1;
    a.Modos(1).CodModo = static_cast<std::int16_t>(modo);
    a.Opcoes.redim(1);
    a.Opcoes(1).Texto = ritmo;
    core_.coreState().Linha_Comando = linha_;
    core_.TrataWM_COPYDATA(0, 2060, a.Monta_TextoAula() + QStringLiteral("<TA>ATENÇÃO"));
    // Rewards without their flight, so that answers follow one another at once.
    core_.coreState().Cfg.Anima_Reco = 0;
    return attention();
  }
  Atencao& attention() {
    return *static_cast<Atencao*>(core_.forms()->formForKind(QStringLiteral("ATENÇÃO")));
  }

  ::tavelo::test::RecordingMessageBoxes boxes_;
  PlayerCore core_{&createActivityForms};
  QString linha_ = QStringLiteral("/HOOK:");
};

TEST_F(AttentionForm, ManualSteppingShowsTheButtonsAndWraps) {
  Atencao& f = startLesson(1, QStringLiteral("0"));
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.C_Ant->isVisible());
  EXPECT_TRUE(f.C_Pro->isVisible());
  EXPECT_FALSE(f.T->isActive());
  EXPECT_EQ(f.alvo, 2);
  EXPECT_EQ(f.atual, 1);
  EXPECT_EQ(test::pressKey(f, 33), 0);
  EXPECT_EQ(f.atual, 3);
  test::pressKey(f, 34);
  EXPECT_EQ(f.atual, 1);
  test::press(f, QStringLiteral("C_Pro"));
  EXPECT_EQ(f.atual, 2);
  EXPECT_EQ(test::pressKey(f, 13), 13);  // not mapped on this form
}

TEST_F(AttentionForm, ATimedPaceRunsTheTimer) {
  Atencao& f = startLesson(1, QStringLiteral("2,5"));
  EXPECT_TRUE(f.T->isActive());
  EXPECT_EQ(f.T->interval(), 2500);
  EXPECT_FALSE(f.C_Pro->isVisible());
  EXPECT_EQ(test::pressKey(f, 34), 34);  // no buttons: the key is left alone
  f.Proximo_Item();
  EXPECT_EQ(f.atual, 2);
}

TEST_F(AttentionForm, ClicksAreJudgedAgainstTheTarget) {
  Atencao& f = startLesson(1, QStringLiteral("0"));
  test::press(f, QStringLiteral("I"));  // item 1 is not the target
  EXPECT_EQ(core_.coreState().Respostas, QStringLiteral("0,E;"));
  test::press(f, QStringLiteral("C_Pro"));
  test::press(f, QStringLiteral("I"));
  EXPECT_TRUE(core_.coreState().Respostas.endsWith(QStringLiteral(",A;")));
  EXPECT_EQ(core_.coreState().Recompensas1, 1);
  EXPECT_TRUE(f.loaded());
  EXPECT_FALSE(core_.coreState().Ocupado);
  core_.coreState().Ocupado = true;  // a click while busy does nothing
  test::press(f, QStringLiteral("I"));
  EXPECT_EQ(core_.coreState().Respostas.count(QLatin1Char(';')), 2);
  core_.coreState().Ocupado = false;
}

// The answers without their seconds: "A;E;".
QString semSegundos(QString respostas) {
  return respostas.remove(QRegularExpression(QStringLiteral("\\d+,")));
}

// One showing is one answer, whatever the pace: further clicks on the same
// showing of the target (or of another item) are not judged again, and the
// next showing is judged afresh.
TEST_F(AttentionForm, OneShowingIsJudgedOnce) {
  for (const char* ritmo : {"0", "6"}) {
    SCOPED_TRACE(ritmo);
    Atencao& f = startLesson(1, QString::fromUtf8(ritmo), 3, 1);  // the target passes first
    ASSERT_TRUE(f.loaded());
    for (int vez = 0; vez < 5; ++vez) test::clickOn(f.I);
    EXPECT_TRUE(f.loaded()) << "one showing filled the reward row";
    EXPECT_EQ(semSegundos(core_.coreState().Respostas), QStringLiteral("A;"));
    EXPECT_EQ(core_.coreState().Recompensas1, 1);
    if (QString::fromUtf8(ritmo) == QLatin1String("0")) {
      test::clickOn(f.C_Pro);  // item 2, not the target
      test::clickOn(f.I);
      test::clickOn(f.I);
      EXPECT_EQ(semSegundos(core_.coreState().Respostas), QStringLiteral("A;E;"));
      test::clickOn(f.C_Ant);  // the target shown again: a new showing
      test::clickOn(f.I);
      EXPECT_EQ(semSegundos(core_.coreState().Respostas), QStringLiteral("A;E;A;"));
    }
    core_.Descarrega_Atividade();
    core_.coreState().Respostas.clear();
    core_.coreState().Recompensas1 = 0;
  }
}

TEST_F(AttentionForm, TheRightAnswerThatFillsTheRowUnloadsTheForm) {
  Atencao& f = startLesson(1, QStringLiteral("1"), 3, 1);
  core_.coreState().Cfg.Max_Reco = 1;
  test::press(f, QStringLiteral("I"));
  EXPECT_TRUE(core_.coreState().Proxima_Pedida);
  EXPECT_FALSE(f.loaded());
  EXPECT_FALSE(f.T->isActive());  // not started again on the unloaded form
  EXPECT_FALSE(core_.panelVisible());
}

TEST_F(AttentionForm, ModesThreeAndFourShowTheTargetsSecondPart) {
  Atencao& f = startLesson(3, QStringLiteral("0"), 3, 2, 2);
  EXPECT_EQ(f.I2->text(), QString());  // no "T" letter: nothing but figures is shown
  EXPECT_EQ(f.alvo, 2);
  EXPECT_TRUE(f.loaded());
}

TEST_F(AttentionForm, MarksOfTheStartTheStepsAndTheClicks) {
  QTemporaryDir dir;
  const QString marks = dir.filePath(QStringLiteral("a.mar"));
  linha_ = QStringLiteral("/HOOK: /AM:") + marks;
  Atencao& f = startLesson(1, QStringLiteral("0"));
  test::press(f, QStringLiteral("C_Pro"));  // item 2, the target
  test::press(f, QStringLiteral("I"));
  test::press(f, QStringLiteral("C_Ant"));  // item 1
  test::press(f, QStringLiteral("I"));
  QFile file(marks);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList codes;
  for (const QString& line :
       QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    codes << line.mid(12).trimmed();
  // The form's ready mark and the activity start, then a new item (2), the click (10) and its judgement (21
  // right, 20 wrong).
  EXPECT_EQ(codes.join(QLatin1Char('|')), QStringLiteral("1|0|2|10|21|2|10|20"));
}

TEST_F(AttentionForm, ItsMembersSurviveAnUnloadAndAReload) {
  Atencao& f = startLesson(1, QStringLiteral("0"));
  test::press(f, QStringLiteral("C_Pro"));
  EXPECT_EQ(f.atual, 2);
  Atencao* antes = &f;
  EXPECT_EQ(test::pressKey(f, 113), 0);  // restart: unload and load the same form again
  EXPECT_EQ(antes, &attention());
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(f.atual, 1);  // the start routine sets it again
}

// A lesson the activity cannot play is refused as the core refuses every
// such lesson: the form is not left loaded, the box says so, and no click is
// judged. A lesson without items would otherwise show a blank picture on
// which every click is right.
TEST_F(AttentionForm, LessonsItCannotPlayAreRefused) {
  struct Caso {
    const char* nome;
    int itens, variante;
  };
  // A lesson that declares no items comes to the form with blank ones.
  const Caso casos[] = {{"variant 2", 2, 2}, {"no items", 0, 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const int antes = static_cast<int>(boxes_.shown().size());
    lesson::Aula a;
    if (c.itens > 0) a.Pecas.redim(c.itens, 1);
    for (int i = 1; i <= c.itens; ++i) a.Pecas(i, 1).Texto = QStringLiteral("item%1").arg(i);
    a.Modos.redim(1);
    a.Modos(1).CodAtividade = static_cast<std::int16_t>(c.variante);
    a.Modos(1).CodModo = 1;
    a.Opcoes.redim(1);
    a.Opcoes(1).Texto = QStringLiteral("0");
    core_.coreState().Linha_Comando = QStringLiteral("/HOOK:");
    core_.coreState().Respostas.clear();
    core_.TrataWM_COPYDATA(0, 2060, a.Monta_TextoAula() + QStringLiteral("<TA>ATENÇÃO"));
    Atencao& f = attention();
    EXPECT_FALSE(f.loaded());
    EXPECT_FALSE(f.isVisible());
    const QList<::tavelo::test::ShownBox>& boxes = boxes_.shown();
    EXPECT_EQ(std::count_if(boxes.begin() + antes, boxes.end(),
                            [](const ::tavelo::test::ShownBox& b) {
                              return b.prompt.contains(QStringLiteral("\"ATENÇÃO\" não pôde ser iniciada"));
                            }),
              1);
    // A pupil can only click what shows.
    if (f.isVisible()) test::clickOn(f.I);
    EXPECT_EQ(core_.coreState().Respostas, QString());
  }
}

}  // namespace
}  // namespace tavelo::player
