// The choice activity and the lesson chooser: the rules and the 2121 texts on
// their own, then the form run by the core with a fake manager in this program.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <SDL.h>

#include <gtest/gtest.h>

#include "common/joystick/joystick_sdl.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "player/activities/choice/fescolha.h"
#include "player/activities/choice/regras_escolha.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"
#include "player/licao_teste.h"
#include "support/fake_hub.h"
#include "support/recording_msgbox.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/wait.h"

namespace tavelo::player {
namespace {

using test::ChoiceItem;
using test::choiceLesson;

// ---- The chooser's texts -----------------------------------------------------------

struct MessageCase {
  const char* texto;
  const char* tag;
  const char* rows;
};

TEST(ChooserText, TagAndRows) {
  const MessageCase cases[] = {
      {"(ROTS)7\tDois\r\n", "ROTS", "7\tDois\r\n"},
      {"(LSTAULAS)", "LSTAULAS", ""},
      {"ROTS 7\tDois", "", ""},  // no parentheses: no tag, nothing after ")"
      {"ROTS)7", "", "7"},       // ")" without "(": no tag
      {"(ROTS7", "ROTS7", ""},   // "(" without ")": the tag runs to the end
      {"x(VETAULA)(1,5) a", "VETAULA", "(1,5) a"},
      {"(rots)1", "rots", "1"},  // letter case is kept: the form ignores it
      {"", "", ""},
  };
  for (const MessageCase& c : cases) {
    const ChooserMessage m = parseChooserMessage(QString::fromUtf8(c.texto));
    EXPECT_EQ(m.tag, QString::fromUtf8(c.tag)) << c.texto;
    EXPECT_EQ(m.rows, QString::fromUtf8(c.rows)) << c.texto;
  }
}

TEST(ChooserText, EntriesOfTheScriptAndLessonLists) {
  EXPECT_EQ(scriptEntries(QStringLiteral("7\tDois\r\n\r\n12\tTrês\r\n")),
            (QList<ChooserEntry>{{QStringLiteral("Dois"), 7}, {QStringLiteral("Três"), 12}}));
  EXPECT_EQ(lessonEntries(QStringLiteral("7\tDois\t32\tA figura voltou?\r\n7\tDois\t33\tOutra\r\n")),
            (QList<ChooserEntry>{{QStringLiteral("A figura voltou?"), 32}, {QStringLiteral("Outra"), 33}}));
  // The manager's text for a script without choice lessons: one empty entry of code 0.
  EXPECT_EQ(lessonEntries(QStringLiteral("Não Existe Aulas no Roteiro")),
            (QList<ChooserEntry>{{QString(), 0}}));
  EXPECT_EQ(scriptEntries(QStringLiteral("Sem tab")), (QList<ChooserEntry>{{QString(), 0}}));
  EXPECT_TRUE(scriptEntries(QString()).isEmpty());
  // A row cut only by LF is one row.
  EXPECT_EQ(scriptEntries(QStringLiteral("1\tA\n2\tB")).size(), 1);
}

TEST(ChooserText, CodesAreWholeNumbers) {
  const struct {
    const char* campo;
    qint32 codigo;
  } cases[] = {{"7", 7},   {" 12 ", 12}, {"2.5", 2}, {"3.5", 4},         {"-4", -4},
               {"abc", 0}, {"", 0},      {"9x", 9},  {"99999999999", 0}, {"2147483647", 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(entryCode(QString::fromUtf8(c.campo)), c.codigo) << c.campo;
}

// ---- The activity's rules -------------------------------------------------------------

TEST(ChoiceRules, ButtonsAgainstTheExpectedAnswer) {
  const struct {
    Botao botao;
    const char* esperado;
    Julgamento j;
  } cases[] = {
      {Botao::Esquerdo, "CERTO", Julgamento::Certo},   {Botao::Esquerdo, "certo", Julgamento::Certo},
      {Botao::Direito, "ERRADO", Julgamento::Certo},   {Botao::Direito, "Errado", Julgamento::Certo},
      {Botao::Direito, "CERTO", Julgamento::Errado},   {Botao::Esquerdo, "ERRADO", Julgamento::Errado},
      {Botao::Esquerdo, "talvez", Julgamento::Errado}, {Botao::Direito, "", Julgamento::Errado},
      {Botao::Meio, "CERTO", Julgamento::Ignorado},    {Botao::Nenhum, "ERRADO", Julgamento::Ignorado},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RegrasEscolha::julga(c.botao, QString::fromUtf8(c.esperado)), c.j)
        << int(c.botao) << " " << c.esperado;
}

TEST(ChoiceRules, OneAnswerPerItemOnceItIsOpen) {
  RegrasEscolha r;
  r.inicia();
  ASSERT_TRUE(r.renova(2, QStringLiteral("6"), QStringLiteral("2")));
  EXPECT_EQ(r.responde(Botao::Esquerdo, QStringLiteral("CERTO")),
            Julgamento::Ignorado);  // before the partial time
  r.abreResposta();
  EXPECT_EQ(r.responde(Botao::Meio, QStringLiteral("CERTO")), Julgamento::Ignorado);
  EXPECT_TRUE(r.Aguardando());  // the middle button leaves it open
  EXPECT_EQ(r.responde(Botao::Direito, QStringLiteral("CERTO")), Julgamento::Errado);
  EXPECT_FALSE(r.Aguardando());
  EXPECT_EQ(r.responde(Botao::Esquerdo, QStringLiteral("CERTO")), Julgamento::Ignorado);
  // The next item closes the answer even when it was never given.
  r.abreResposta();
  r.avanca();
  EXPECT_TRUE(r.renova(2, QString(), QString()));
  EXPECT_FALSE(r.Aguardando());
  r.avanca();
  EXPECT_FALSE(r.renova(2, QString(), QString()));  // past the last item
}

struct TimesCase {
  const char* name;
  QList<QPair<QString, QString>> itens;  // whole and partial time texts
  QList<QPair<int, int>> intervalos;     // after each item starts
};

void PrintTo(const TimesCase& c, std::ostream* os) { *os << c.name; }

class ChoiceTimes : public ::testing::TestWithParam<TimesCase> {};

// Each item sets the times it has and keeps the others from the item before.
TEST_P(ChoiceTimes, IntervalsFromItemToItem) {
  const TimesCase& c = GetParam();
  RegrasEscolha r;
  r.inicia();
  for (int i = 0; i < c.itens.size(); ++i) {
    ASSERT_TRUE(r.renova(int(c.itens.size()), c.itens[i].first, c.itens[i].second));
    EXPECT_EQ(r.intervaloGeral(), c.intervalos[i].first) << "item " << i + 1;
    EXPECT_EQ(r.intervaloParcial(), c.intervalos[i].second) << "item " << i + 1;
    r.avanca();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Items, ChoiceTimes,
    ::testing::Values(
        TimesCase{"KeptAcrossItems",
                  {{"6", "2"}, {"", ""}, {"3", "0"}},
                  {{6000, 2000}, {6000, 2000}, {3000, 2000}}},
        TimesCase{"NoneAtFirst", {{"", ""}, {"", "1.5"}}, {{0, 0}, {0, 1500}}},
        TimesCase{"NotPositiveOrNotANumber", {{"-1", "abc"}, {"0", ".5"}}, {{0, 0}, {0, 500}}},
        TimesCase{"DecimalComma", {{"0,5", "0,25"}, {"2,5", "1,5"}}, {{500, 250}, {2500, 1500}}},
        TimesCase{"RoundedToTheMillisecond", {{"2.0006", "0.0004"}, {"0.25", ""}}, {{2001, 0}, {250, 0}}},
        TimesCase{"HugeWaitsAsLongAsATimerCan", {{"1e300", "2"}}, {{2147483647, 2000}}}),
    [](const ::testing::TestParamInfo<TimesCase>& info) { return std::string(info.param.name); });

TEST(ChoiceRules, ALessonDoesNotInheritTheLastLessonsTimes) {
  RegrasEscolha r;
  r.inicia();
  ASSERT_TRUE(r.renova(1, QStringLiteral("5"), QStringLiteral("1")));
  r.reset();  // the form is unloaded
  r.inicia();
  ASSERT_TRUE(r.renova(1, QString(), QString()));
  EXPECT_EQ(r.intervaloGeral(), 0);
  EXPECT_EQ(r.intervaloParcial(), 0);
  RegrasEscolha vazia;
  vazia.inicia();
  EXPECT_FALSE(vazia.renova(0, QStringLiteral("5"), QStringLiteral("1")));
}

// ---- The form inside the core, with a fake manager in this program --------------------

// A figure of one colour, where the lookup of a short name finds it.
void writeFigure(const QString& dirFig, const QString& nome, QColor cor) {
  const QString pasta = dirFig + QLatin1Char('/') + nome[0] + QLatin1Char('/') +
                        (nome.size() >= 5 ? nome[4] : QLatin1Char('_'));
  QDir().mkpath(pasta);
  QImage img(60, 40, QImage::Format_RGB32);
  img.fill(cor);
  ASSERT_TRUE(img.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".GIF"), "PNG"));
}

QColor centre(const QLabel* l) {
  const QPixmap pm = l->pixmap();
  return pm.isNull() ? QColor() : pm.toImage().pixelColor(pm.width() / 2, pm.height() / 2);
}

class ChoiceForm : public ::testing::Test {
 protected:
  // The forms make the core's windows and the services' drawing.
  static void SetUpTestSuite() { usePlayerForms(); }
  void SetUp() override {
    dirFig_ = box_.path(QStringLiteral("fig"));
    writeFigure(dirFig_, QStringLiteral("verde"), Qt::green);
    writeFigure(dirFig_, QStringLiteral("azul"), Qt::blue);
  }

  fEscolha& startLesson(const QList<ChoiceItem>& itens, const QString& extra = QString()) {
    core_.coreState().Linha_Comando = QStringLiteral("/HOOK: /DF:") + dirFig_ + QStringLiteral("/ ") + extra;
    core_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, choiceLesson(itens) + QStringLiteral("<TA>ESCOLHA"));
    return form();
  }
  fEscolha& form() { return *static_cast<fEscolha*>(core_.forms()->formForKind(QStringLiteral("ESCOLHA"))); }

  // A press of the button over the picture, as the window system delivers it.
  void press(Qt::MouseButton botao) {
    fEscolha& f = form();
    const QPoint p = f.imgPrincipal->geometry().center();
    QTest::mouseClick(f.windowHandle(), botao, {}, p);
  }

  QStringList marks(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList codes;
    for (const QString& linha :
         QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      codes << linha.mid(12).trimmed();
    return codes;
  }

  test::RecordingMessageBoxes boxes_;
  test::PlayerSandbox box_;
  test::FakeHub hub_{caption::ScriptManager};
  PlayerCore core_{&createActivityForms};
  QString dirFig_;
};

TEST_F(ChoiceForm, AnItemShowsItsFiguresAndTakesOneAnswerAfterThePartialTime) {
  fEscolha& f = startLesson({{"6", "2", "verde", "azul", "CERTO"}, {"", "", "azul", "verde", "ERRADO"}});
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(core_.coreState().Atividade_Carregada, QStringLiteral("ESCOLHA"));
  EXPECT_TRUE(f.imgPrincipal->isVisible());
  EXPECT_TRUE(f.imgCentro->isVisible());
  EXPECT_FALSE(f.cmbRoteiro->isVisible());
  EXPECT_EQ(f.TmrGeral->interval(), 6000);
  EXPECT_TRUE(f.TmrGeral->isActive());
  EXPECT_EQ(f.TmrParcial->interval(), 2000);
  EXPECT_TRUE(f.TmrParcial->isActive());
  EXPECT_EQ(centre(f.imgPrincipal), QColor(Qt::green));

  press(Qt::LeftButton);  // before the partial time: nothing
  EXPECT_EQ(core_.coreState().Respostas, QString());
  EXPECT_EQ(centre(f.imgPrincipal), QColor(Qt::green));

  f.TmrParcial_Timer();
  EXPECT_FALSE(f.TmrParcial->isActive());
  EXPECT_EQ(centre(f.imgPrincipal), QColor(Qt::blue));
  press(Qt::RightButton);  // the item wanted the left button
  EXPECT_EQ(core_.coreState().Respostas, QStringLiteral("0,E;"));
  EXPECT_TRUE(f.imgPrincipal->pixmap().isNull());
  press(Qt::LeftButton);  // one answer per item
  EXPECT_EQ(core_.coreState().Respostas, QStringLiteral("0,E;"));
  EXPECT_EQ(core_.coreState().Recompensas1, 0);  // no reward is shown for an answer here

  f.TmrGeral_Timer();  // item 2 keeps item 1's times
  EXPECT_EQ(f.regras.Item_Atual(), 2);
  EXPECT_EQ(centre(f.imgPrincipal), QColor(Qt::blue));
  EXPECT_EQ(f.TmrGeral->interval(), 6000);
  EXPECT_TRUE(f.TmrParcial->isActive());
  f.TmrParcial_Timer();
  press(Qt::RightButton);
  EXPECT_EQ(core_.coreState().Respostas, QStringLiteral("0,E;0,A;"));

  f.TmrGeral_Timer();  // no item left: the next lesson, once
  EXPECT_FALSE(f.loaded());
  EXPECT_FALSE(f.TmrGeral->isActive());
  EXPECT_FALSE(f.TmrParcial->isActive());
  EXPECT_EQ(hub_.texts(MSG_PROXIMA), QStringList{QStringLiteral("0,E;0,A;;;0")});
  EXPECT_TRUE(boxes_.shown().isEmpty());
}

TEST_F(ChoiceForm, TheMiddleButtonLeavesTheAnswerOpenAndClearsThePicture) {
  fEscolha& f = startLesson({{"6", "2", "verde", "azul", "certo"}});
  f.TmrParcial_Timer();
  press(Qt::MiddleButton);
  EXPECT_TRUE(f.imgPrincipal->pixmap().isNull());
  EXPECT_TRUE(f.regras.Aguardando());
  EXPECT_EQ(core_.coreState().Respostas, QString());
  press(Qt::LeftButton);  // lower-case "certo" counts
  EXPECT_EQ(core_.coreState().Respostas, QStringLiteral("0,A;"));
}

// The next lesson does not inherit the last one's times: an item without a
// whole time of its own waits for its answer, which moves it on. A lesson on
// whose item nothing would ever happen (no time at all) is refused.
TEST_F(ChoiceForm, TheNextLessonStartsWithoutTheOldTimesAndAnItemWithoutOneGoesWithItsAnswer) {
  fEscolha& f = startLesson({{"5", "1", "verde", "azul", "CERTO"}});
  EXPECT_TRUE(f.TmrGeral->isActive());
  startLesson({{"", "0.05", "", "", "CERTO"}});
  ASSERT_TRUE(f.loaded());
  EXPECT_FALSE(f.TmrGeral->isActive());
  EXPECT_TRUE(f.imgPrincipal->pixmap().isNull());  // no first figure: nothing shown
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.regras.Aguardando(); }, 5000));
  press(Qt::LeftButton);
  ASSERT_TRUE(hub_.waitFor(MSG_PROXIMA, 1, 5000)) << "the answered item did not end the lesson";
  EXPECT_TRUE(hub_.texts(MSG_PROXIMA).front().contains(QStringLiteral(",A;")))
      << hub_.texts(MSG_PROXIMA).front().toStdString();

  startLesson({{"", "", "", "", "CERTO"}});
  EXPECT_FALSE(f.loaded());
  ASSERT_TRUE(hub_.waitFor(MSG_PROXIMA, 2, 5000));
}

// Times written with a decimal comma, as lessons write them: a partial time
// of "0,05" opens the answer and the whole time "0,5" moves on, on their own.
TEST_F(ChoiceForm, ItemTimesWithADecimalCommaRun) {
  fEscolha& f = startLesson({{"0,5", "0,05", "verde", "azul", "CERTO"}});
  ASSERT_TRUE(f.loaded()) << "refused as a lesson whose item never goes";
  EXPECT_EQ(f.TmrGeral->interval(), 500);
  EXPECT_EQ(f.TmrParcial->interval(), 50);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.regras.Aguardando(); }, 5000));
  press(Qt::LeftButton);
  ASSERT_TRUE(hub_.waitFor(MSG_PROXIMA, 1, 5000)) << "the whole time never ended the item";
  EXPECT_TRUE(hub_.texts(MSG_PROXIMA).front().contains(QStringLiteral(",A;")));
}

TEST_F(ChoiceForm, ALessonWithoutItemsAsksForTheNextLessonOnceAndThePlayerGoesOn) {
  // The lesson reader always gives a table of pieces; a restart on a lesson
  // whose table is gone is a lesson of no items.
  fEscolha& f = startLesson({{"6", "2", "verde", "azul", "CERTO"}});
  core_.Aula().Pecas = lesson::PieceTable();
  int f2 = 113;
  core_.Teclas_Globais(f2);
  EXPECT_FALSE(f.loaded());
  ASSERT_TRUE(hub_.waitFor(MSG_PROXIMA));
  QTest::qWait(100);  // a second request, queued behind the first, would come within this
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 1);
  ASSERT_EQ(boxes_.shown().size(), 1);
  EXPECT_TRUE(boxes_.shown().front().prompt.contains(QStringLiteral("ESCOLHA")));
  // The next lesson plays.
  startLesson({{"6", "2", "verde", "azul", "CERTO"}});
  EXPECT_TRUE(f.loaded());
}

TEST_F(ChoiceForm, WholeTimeShorterThanPartialMovesOnBeforeTheAnswerOpens) {
  const QString marcas = box_.path(QStringLiteral("e.mar"));
  startLesson({{"0.05", "0.3", "verde", "azul", "CERTO"}, {"", "", "azul", "verde", "CERTO"}},
              QStringLiteral("/AM:") + marcas);
  ASSERT_TRUE(hub_.waitFor(MSG_PROXIMA, 1, 5000));
  EXPECT_EQ(hub_.texts(MSG_PROXIMA), QStringList{QStringLiteral(";;0")});
  // Each item's first figure (10); the second figure never showed (no 11).
  EXPECT_EQ(marks(marcas).join(QLatin1Char('|')), QStringLiteral("10|0|10|22"));
}

TEST_F(ChoiceForm, MarksOfTheFiguresAndTheAnswers) {
  const QString marcas = box_.path(QStringLiteral("m.mar"));
  fEscolha& f = startLesson({{"6", "2", "verde", "azul", "CERTO"}, {"", "", "azul", "verde", "ERRADO"}},
                            QStringLiteral("/AM:") + marcas);
  f.TmrParcial_Timer();
  press(Qt::LeftButton);
  f.TmrGeral_Timer();
  f.TmrParcial_Timer();
  press(Qt::LeftButton);
  // The first figure (10) before the lesson's start mark (0), the
  // second figure (11), right (21) and wrong (20), then the stop (22).
  core_.Interrompe_Aula();
  EXPECT_EQ(marks(marcas).join(QLatin1Char('|')), QStringLiteral("10|0|11|21|10|11|20|22"));
}

TEST_F(ChoiceForm, TheJoystickIsReadDuringTheLessonButAnswersNothing) {
  JoystickSdl sdl;
  ASSERT_TRUE(sdl.started());
  SDL_JoystickUpdate();
  if (!test::requireOrSkip(SDL_NumJoysticks() == 0, "a joystick is plugged in here")) return;
  JoystickBackend* antes = setJoystickBackend(&sdl);
  const int indice = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 0, 0);
  ASSERT_GE(indice, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(indice);
  ASSERT_NE(stick, nullptr);

  fEscolha& f = startLesson({{"60", "30", "verde", "azul", "CERTO"}});
  QSignalSpy estado(f.JoyStick1, &JoyStick::Evento9);
  QSignalSpy eixos(f.JoyStick1, &JoyStick::Evento10);
  f.TmrParcial_Timer();  // the answer is open
  EXPECT_TRUE(joystickPolling());
  auto ultimo = [&] { return eixos.isEmpty() ? QList<QVariant>() : eixos.back(); };
  ASSERT_TRUE(test::waitFor([&] { return !estado.isEmpty(); }, 3000));
  EXPECT_EQ(estado.front().front().toInt(), 0);
  for (const auto& [x, y, ex, ey] : {std::tuple{-32768, 32767, 0, 65535}, std::tuple{32767, -32768, 65535, 0},
                                     std::tuple{0, 0, 32768, 32768}}) {
    SDL_JoystickSetVirtualAxis(stick, 0, Sint16(x));
    SDL_JoystickSetVirtualAxis(stick, 1, Sint16(y));
    EXPECT_TRUE(test::waitFor([&] { return ultimo() == QList<QVariant>{ex, ey}; }, 3000)) << x << "," << y;
  }
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(indice);
  EXPECT_TRUE(test::waitFor([&] { return estado.back().front().toInt() == 1; }, 3000));
  EXPECT_EQ(core_.coreState().Respostas, QString());
  EXPECT_TRUE(f.regras.Aguardando());
  EXPECT_EQ(centre(f.imgPrincipal), QColor(Qt::blue));

  core_.Interrompe_Aula();  // unloaded: the stick is no longer read
  EXPECT_FALSE(joystickPolling());
  setJoystickBackend(antes);
}

// ---- The chooser ------------------------------------------------------------------------

TEST_F(ChoiceForm, AChooserMessageShowsTheChooserAndGrowsItsLists) {
  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(ROTS)7\tDois\r\n12\tTrês\r\n"));
  EXPECT_TRUE(core_.coreState().Em_Escolha);
  fEscolha& f = form();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.chooserShown());
  EXPECT_FALSE(f.loaded());
  EXPECT_TRUE(f.cmbRoteiro->isVisible());
  EXPECT_TRUE(f.cmbAula->isVisible());
  EXPECT_TRUE(f.cmdAula->isVisible());
  EXPECT_TRUE(f.lblRoteiro->isVisible());
  EXPECT_FALSE(f.imgPrincipal->isVisible());

  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(ROTS)7\tDois\r\n12\tTrês\r\n"));
  ASSERT_EQ(f.cmbRoteiro->count(), 4);  // never cleared: every row twice
  EXPECT_EQ(f.cmbRoteiro->itemText(3), QStringLiteral("Três"));
  EXPECT_EQ(f.cmbRoteiro->itemData(2).toInt(), 7);

  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(LSTAULAS)7\tDois\t32\tA\r\n7\tDois\t33\tB\r\n"));
  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(LSTAULAS)12\tTrês\t40\tC\r\n"));
  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(LSTAULAS)Não Existe Aulas no Roteiro"));
  QStringList aulas;
  QList<int> codigos;
  for (int i = 0; i < f.cmbAula->count(); ++i) {
    aulas << f.cmbAula->itemText(i);
    codigos << f.cmbAula->itemData(i).toInt();
  }
  EXPECT_EQ(aulas, (QStringList{QString(), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(codigos, (QList<int>{0, 40, 32, 33}));

  // What the chooser does not take changes nothing.
  for (const QString& t : {QStringLiteral("(VETAULA)(1,5) 9151\t1"), QStringLiteral("ROTS 1\tX"),
                           QStringLiteral("(rots)1\tX"), QString()})
    core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, t);
  EXPECT_EQ(f.cmbRoteiro->count(), 4);
  EXPECT_EQ(f.cmbAula->count(), 4);
  // Only the first list's first script, shown as chosen, asked for its lessons.
  ASSERT_TRUE(test::FakeHub::waitUntil([&] { return hub_.count(MSG_ESCOLHA) == 1; }));
  EXPECT_EQ(hub_.texts(MSG_ESCOLHA), QStringList{QStringLiteral("(CODROT)7")});
}

TEST_F(ChoiceForm, APickGoesToTheManagerFromTheStartWindow) {
  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(ROTS)7\tDois\r\n12\tTrês\r\n"));
  fEscolha& f = form();
  ASSERT_TRUE(test::FakeHub::waitUntil([&] { return hub_.count(MSG_ESCOLHA) == 1; }));
  hub_.clear();
  f.cmbRoteiro->setCurrentIndex(1);
  emit f.cmbRoteiro->activated(1);
  ASSERT_EQ(hub_.texts(MSG_ESCOLHA), QStringList{QStringLiteral("(CODROT)12")});
  EXPECT_EQ(hub_.messages().back().wParam, ModKestal::handleOf(core_.startWindow()));

  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(LSTAULAS)12\tTrês\t32\tA\r\n"));
  f.cmbAula->setCurrentIndex(0);
  emit f.cmbAula->activated(0);
  EXPECT_EQ(hub_.texts(MSG_ESCOLHA).back(), QStringLiteral("(CARAULA)32"));
  // An entry without a name has no code to send.
  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(LSTAULAS)Não Existe Aulas no Roteiro"));
  f.cmbAula->setCurrentIndex(0);
  emit f.cmbAula->activated(0);
  EXPECT_EQ(hub_.count(MSG_ESCOLHA), 2);
  EXPECT_TRUE(boxes_.shown().isEmpty());
}

// The chooser as it opens: the script shown as chosen has its lessons listed;
// a picked lesson is confirmed once the manager has answered; Esc or the
// window's close button closes the chooser and tells the hub the session ended.
class ChooserClose : public ChoiceForm, public ::testing::WithParamInterface<bool> {};

TEST_P(ChooserClose, TheShownScriptListsItsLessonsAPickIsConfirmedAndTheWindowCloses) {
  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(ROTS)7\tDois\r\n12\tTrês\r\n"));
  fEscolha& f = form();
  EXPECT_EQ(f.cmbRoteiro->currentText(), QStringLiteral("Dois"));
  ASSERT_TRUE(hub_.waitFor(MSG_ESCOLHA));
  EXPECT_EQ(hub_.texts(MSG_ESCOLHA), QStringList{QStringLiteral("(CODROT)7")});
  // The manager's answer, as it comes back.
  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(LSTAULAS)7\tDois\t32\tA\r\n7\tDois\t33\tB\r\n"));
  ASSERT_EQ(f.cmbAula->count(), 2);
  EXPECT_EQ(f.cmbAula->currentText(), QStringLiteral("A"));
  EXPECT_TRUE(f.lblAula->isVisible());
  EXPECT_TRUE(f.lblAula->text().isEmpty());

  f.cmbAula->setCurrentIndex(1);
  emit f.cmbAula->activated(1);
  EXPECT_EQ(hub_.texts(MSG_ESCOLHA).back(), QStringLiteral("(CARAULA)33"));
  EXPECT_TRUE(f.lblAula->text().isEmpty());  // not before the manager has taken it
  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(VETAULA)"));
  EXPECT_TRUE(f.lblAula->text().isEmpty());  // an empty answer took no lesson
  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(VETAULA)(1,5) 9151\t1"));
  EXPECT_EQ(f.lblAula->text(), QStringLiteral("Aula escolhida: B"));

  if (GetParam())
    QTest::keyClick(&f, Qt::Key_Escape);
  else
    f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.chooserShown());
  ASSERT_TRUE(hub_.waitFor(MSG_ENCERRA));
  EXPECT_TRUE(boxes_.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EscOrCloseButton, ChooserClose, ::testing::Bool());

TEST_F(ChoiceForm, AChoiceLessonInChoiceModeShowsTheChooserAndTheHubsEndClosesIt) {
  fEscolha& f = startLesson({{"6", "2", "verde", "azul", "CERTO"}}, QStringLiteral("/MNT:"));
  EXPECT_TRUE(f.loaded());
  EXPECT_TRUE(f.chooserShown());
  EXPECT_TRUE(f.cmbRoteiro->isVisible());
  EXPECT_FALSE(f.TmrGeral->isActive());
  f.TmrParcial_Timer();
  press(Qt::LeftButton);  // no activity in the chooser role
  EXPECT_EQ(core_.coreState().Respostas, QString());

  core_.TrataWM_COPYDATA(0, MSG_ENCERRA, QString());
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.chooserShown());
}

TEST_F(ChoiceForm, TheHubsEndClosesAChooserThatAMessageOpened) {
  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(ROTS)7\tDois\r\n"));
  ASSERT_TRUE(form().isVisible());
  core_.TrataWM_COPYDATA(0, MSG_ENCERRA, QString());
  EXPECT_FALSE(form().isVisible());
}

}  // namespace
}  // namespace tavelo::player
