// The calculator's forms on the offscreen screen: what they show of the core,
// keys as a person types them, the worksheet's check.
#include <QApplication>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calc/forms/f_calc.h"
#include "calc/forms/f_confere.h"
#include "calc/forms/f_plan.h"
#include "calc/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/colors.h"
#include "common/util/twips.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "support/wait.h"
#include "tests/calc/calc_fixture.h"
#include "tests/calc/program_fixture.h"

namespace tavelo::calc {
namespace {

using test::lessonWith;

struct Forms : ::testing::Test, test::ProgramaCalc {
  tavelo::test::RecordingMessageBoxes boxes;  // no hub here: the communication box is recorded

  void SetUp() override { iniciaPrograma(); }
  void TearDown() override { encerraPrograma(); }
  template <class T>
  T* in(QWidget& form, const char* name) {
    T* w = form.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Keys typed on a window reach its focus widget first, as the window system delivers them.
  void type(QWidget* w, const QString& keys) {
    if (w->isWindow() && w->focusWidget()) w = w->focusWidget();
    for (QChar c : keys) {
      const int key = c == u'+'   ? int(Qt::Key_Plus)
                      : c == u',' ? int(Qt::Key_Comma)
                      : c == u'=' ? int(Qt::Key_Equal)
                                  : int(c.unicode());
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
      QApplication::sendEvent(w, &release);
    }
  }
  // Keys pressed on the calculator's keypad with the mouse: digits, "+", "-",
  // "x", "/", "=" and "," (the point key).
  void press(const QString& keys) {
    F_Calc& f = program->fCalc();
    for (QChar c : keys) {
      const int op = QStringLiteral("+-x/").indexOf(c) + 1;
      const QString name = c.isDigit() ? QStringLiteral("Bt_Number_%1").arg(c)
                           : op > 0    ? QStringLiteral("Bt_Operador_%1").arg(op)
                           : c == u'=' ? QStringLiteral("Bt_Igual")
                                       : QStringLiteral("Bt_Ponto");
      tavelo::test::clickThrough(tavelo::test::named<QPushButton>(f, name));
    }
  }
  // A click in a cell of a grid, at its place.
  static void clickCell(QTableWidget* grid, int row, int column) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
  }
};

TEST_F(Forms, CalculatorWithTheExerciseGrid) {
  lesson(lessonWith(16, 4, 2, 1, {{1, 1, "Parcela"}, {2, 1, "<RND>"}, {2, 2, "<A1+A1>"}}));
  F_Calc& f = program->fCalc();
  ASSERT_TRUE(f.isVisible());
  EXPECT_EQ(f.windowTitle(), "Calculadora - Tavelo");
  EXPECT_EQ(f.width(), pixels(LarguraLarga));
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  auto* grid = in<QTableWidget>(f, "Grd_Grid");
  EXPECT_EQ(grid->item(0, 0)->text(), "Parcela");
  EXPECT_EQ(grid->item(1, 0)->text(), "55");
  EXPECT_EQ(grid->item(1, 1)->text(), "");
  EXPECT_EQ(in<QPushButton>(f, "Bt_Fim")->text(), "Termina");
  EXPECT_FALSE(in<QPushButton>(f, "Bt_Fechar")->isHidden());
  // The communication box: no hub took the ready message.
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].prompt, MsgProblemaComunicacao);

  type(&f, "1,5+2,25=");
  EXPECT_EQ(in<QLineEdit>(f, "Txt_Visor")->text(), "3,75");
  auto* tape = in<QListWidget>(f, "Lst_Visor");
  ASSERT_EQ(tape->count(), 6);
  EXPECT_EQ(tape->item(5)->text(), "3,75");
  EXPECT_EQ(tape->currentRow(), 5);

  program->core().TrataWM_COPYDATA(MSG_DADOS_JOGO, "9022#somas.htm;Jogo das somas");
  auto* games = in<QWidget>(f, "CmdJogos_0");
  EXPECT_TRUE(games->isVisible());
  EXPECT_EQ(games->toolTip(), "Jogo das somas");

  QTest::mouseClick(in<QPushButton>(f, "Bt_Number_7"), Qt::LeftButton);
  EXPECT_EQ(in<QLineEdit>(f, "Txt_Visor")->text(), "7");

  QTest::mouseClick(in<QPushButton>(f, "Bt_Confere"), Qt::LeftButton);
  F_Confere& key = program->fConfere();
  ASSERT_TRUE(key.isVisible());
  EXPECT_EQ(key.windowTitle(), "Gabarito");
  EXPECT_EQ(in<QTableWidget>(key, "Grd_Gabarito")->item(1, 1)->text(), "110");
  QTest::mouseClick(in<QPushButton>(key, "Bt_Fechar"), Qt::LeftButton);
  EXPECT_FALSE(key.isVisible());

  QTest::mouseClick(in<QPushButton>(f, "Bt_Fim"), Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
}

// Keys typed in a grid cell go to the cell only, also when the grid took the
// focus while the window was not the active one (no focus-in arrived).
TEST_F(Forms, KeysTypedInAGridCellStayInTheCell) {
  lesson(lessonWith(16, 4, 2, 1, {{1, 1, "Parcela"}, {2, 2, "<A1+A1>"}}));
  F_Calc& f = program->fCalc();
  ASSERT_TRUE(f.isVisible());
  auto* visor = in<QLineEdit>(f, "Txt_Visor");
  auto* grid = in<QTableWidget>(f, "Grd_Grid");
  type(&f, "12+7=");
  ASSERT_EQ(visor->text(), "19");

  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_FALSE(f.isActiveWindow());
  grid->setFocus();
  grid->setCurrentCell(1, 1);
  type(grid, "55");
  EXPECT_EQ(grid->item(1, 1)->text(), "55");
  EXPECT_EQ(visor->text(), "19");

  // The operator keys still act on both, as the keypad's rules say.
  type(grid, "+");
  EXPECT_EQ(grid->item(1, 1)->text(), "55+");
  EXPECT_EQ(in<QListWidget>(f, "Lst_Visor")->count(), 6);

  // Back on the display, digits reach the calculator again: 19 + 3.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  visor->setFocus();
  type(&f, "3=");
  EXPECT_EQ(visor->text(), "22");
}

TEST_F(Forms, WorksheetTypedAndChecked) {
  lesson(lessonWith(21, 10, 1, 3,
                    {{1, 1, "A"},
                     {1, 2, "B"},
                     {1, 3, "A+B"},
                     {2, 1, "12"},
                     {2, 2, "30"},
                     {2, 3, "<A1+B1>"},
                     {3, 1, "1"},
                     {3, 2, "2"},
                     {3, 3, "<A2+B2>"},
                     {21, 1, "Some as colunas A e B."}}));
  F_Plan& p = program->fPlan();
  ASSERT_TRUE(p.isVisible());
  EXPECT_EQ(p.windowTitle(), "Planilha - Tavelo");
  auto* grid = in<QTableWidget>(p, "Grd_Grid");
  EXPECT_EQ(grid->item(1, 2)->background().color(), colorFromBgr(CorVerdeClaro));
  const auto cell = [grid](int row, int column) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
  };
  cell(1, 2);
  QTest::keyClicks(grid, "42");
  cell(2, 2);
  QTest::keyClicks(grid, "4");
  QTest::keyClick(grid, Qt::Key_Backspace);
  QTest::keyClicks(grid, "5");
  EXPECT_EQ(grid->item(2, 2)->text(), "5");
  QTest::mouseClick(in<QPushButton>(p, "CmdConfere"), Qt::LeftButton);
  EXPECT_EQ(grid->item(1, 2)->text(), "42");
  EXPECT_NE(grid->item(1, 2)->background().color(), colorFromBgr(CorVermelha));
  EXPECT_EQ(grid->item(2, 2)->text(), "5") << "a wrong entry stays as typed";
  EXPECT_EQ(grid->item(2, 2)->background().color(), colorFromBgr(CorVermelha));
  EXPECT_TRUE(grid->item(2, 2)->font().bold());
  EXPECT_EQ(in<QWidget>(p, "TxtInstruc")->property("plainText").toString(), "Some as colunas A e B.");

  QTest::mouseClick(in<QPushButton>(p, "CmdFim"), Qt::LeftButton);
  EXPECT_FALSE(p.isVisible());
  EXPECT_FALSE(program->fCalc().isVisible());
}

// A result on the display and the tape shows what paper gives, whatever
// decimals the second number was typed with: by the keypad's buttons and by
// the keyboard alike.
TEST_F(Forms, TheDisplayAndTheTapeShowTheResultPaperGives) {
  const struct {
    const char* keys;
    const char* second;  // the second number as the tape writes it
    const char* shown;
  } cases[] = {
      {"2,5x2,5=", "2,5", "6,25"},       {"0,5x0,5=", "0,5", "0,25"},  {"1/8=", "8", "0,125"},
      {"123,45x6,7=", "6,7", "827,115"}, {"2,25+1,5=", "1,5", "3,75"}, {"10/3=", "3", "3,33333333333333"},
      {"1,005x1,00=", "1,00", "1,005"},
  };
  const lesson::Aula calculator = lessonWith(16, 4, 1, 1, {{1, 1, "Calculadora"}});
  F_Calc& f = program->fCalc();
  for (const auto& c : cases) {
    for (const bool keyboard : {false, true}) {
      SCOPED_TRACE(std::string(c.keys) + (keyboard ? " typed" : " pressed"));
      lesson(calculator);
      ASSERT_TRUE(f.isVisible());
      if (keyboard)
        type(&f, QString::fromLatin1(c.keys).replace(u'x', u'*'));
      else
        press(QString::fromLatin1(c.keys));
      EXPECT_EQ(in<QLineEdit>(f, "Txt_Visor")->text(), c.shown);
      auto* tape = in<QListWidget>(f, "Lst_Visor");
      ASSERT_EQ(tape->count(), 6);
      EXPECT_EQ(tape->item(3)->text(), c.second);
      EXPECT_EQ(tape->item(5)->text(), c.shown);
    }
  }
}

// "Confere" judges a decimal answer in the decimals its cell writes and keeps
// the pupil's answer: a wrong one stays as typed, marked, until the pupil
// mends it; the keypad's display copied into a cell is right and stays as
// she typed it, the figure the cells below would read.
TEST_F(Forms, ConfereJudgesADecimalAnswerAndKeepsThePupilsValue) {
  lesson(lessonWith(21, 10, 1, 3,
                    {{1, 1, "A"},
                     {1, 2, "B"},
                     {1, 3, "Resultado"},
                     {2, 1, "486"},
                     {2, 2, "0,5"},
                     {2, 3, "<A+B>"},
                     {3, 1, "10"},
                     {3, 2, "3"},
                     {3, 3, "<A/B>"}}));
  F_Plan& p = program->fPlan();
  ASSERT_TRUE(p.isVisible());
  auto* grid = in<QTableWidget>(p, "Grd_Grid");
  const QColor red = colorFromBgr(CorVermelha);
  clickCell(grid, 1, 2);
  QTest::keyClicks(grid, "486,9");
  press("10/3=");
  const QString shown = in<QLineEdit>(program->fCalc(), "Txt_Visor")->text();
  ASSERT_EQ(shown, "3,33333333333333");
  clickCell(grid, 2, 2);
  QTest::keyClicks(grid, shown);
  tavelo::test::clickThrough(in<QPushButton>(p, "CmdConfere"));
  EXPECT_EQ(grid->item(1, 2)->text(), "486,9");
  EXPECT_EQ(grid->item(1, 2)->background().color(), red);
  EXPECT_EQ(grid->item(2, 2)->text(), "3,33333333333333");
  EXPECT_NE(grid->item(2, 2)->background().color(), red);

  // Mended: the last digit taken back and the right one typed.
  clickCell(grid, 1, 2);
  QTest::keyClick(grid, Qt::Key_Backspace);
  QTest::keyClicks(grid, "5");
  tavelo::test::clickThrough(in<QPushButton>(p, "CmdConfere"));
  EXPECT_EQ(grid->item(1, 2)->text(), "486,5");
  EXPECT_EQ(grid->item(1, 2)->background().color(), colorFromBgr(CorVerdeClaro));

  // In the money format the cell writes cents: 1 / 8 is right as 0,13 or 0,125, wrong as 0,12.
  lesson::Aula money = lessonWith(21, 10, 1, 3,
                                  {{1, 1, "A"},
                                   {2, 1, "1"},
                                   {2, 2, "8"},
                                   {2, 3, "<A/B>"},
                                   {3, 1, "1"},
                                   {3, 2, "8"},
                                   {3, 3, "<A/B>"},
                                   {4, 1, "1"},
                                   {4, 2, "8"},
                                   {4, 3, "<A/B>"}});
  money.Pecas(1, 1).Contorno = QStringLiteral("-1");
  lesson(money);
  const char* entries[] = {"0,13", "0,125", "0,12"};
  for (int r = 1; r <= 3; ++r) {
    clickCell(grid, r, 2);
    QTest::keyClicks(grid, entries[r - 1]);
  }
  tavelo::test::clickThrough(in<QPushButton>(p, "CmdConfere"));
  EXPECT_EQ(grid->item(1, 2)->text(), "0,13");
  EXPECT_EQ(grid->item(2, 2)->text(), "0,13");
  EXPECT_NE(grid->item(2, 2)->background().color(), red);
  EXPECT_EQ(grid->item(3, 2)->text(), "0,12");
  EXPECT_EQ(grid->item(3, 2)->background().color(), red);
}

// Nothing one lesson did reaches the next: after "Modifica", after a sheet in
// the money format, after a sheet whose cells held other numbers, the lesson
// the hub sends shows its own cells and answers.
TEST_F(Forms, EachLessonStartsFromItsOwnData) {
  F_Calc& f = program->fCalc();
  F_Plan& p = program->fPlan();
  auto* grid = in<QTableWidget>(f, "Grd_Grid");
  auto* sheet = in<QTableWidget>(p, "Grd_Grid");
  const auto key = [&](int r, int c) {
    tavelo::test::clickThrough(in<QPushButton>(f, "Bt_Confere"));
    EXPECT_TRUE(program->fConfere().isVisible());
    return in<QTableWidget>(program->fConfere(), "Grd_Gabarito")->item(r, c)->text();
  };
  const lesson::Aula product = lessonWith(16, 4, 2, 1,
                                          {{1, 1, "Parcelas"},
                                           {2, 1, "7"},
                                           {2, 2, "8"},
                                           {2, 3, "<A1xB1>"},
                                           {3, 1, "1"},
                                           {3, 2, "8"},
                                           {3, 3, "<A2/B2>"}});

  // "Modifica" in an exercise grid, then the hub's next lessons: a grid, a sheet.
  lesson(lessonWith(16, 4, 2, 1, {{2, 1, "12"}, {2, 2, "<RND>"}, {2, 3, "<A1+B1>"}}));
  tavelo::test::clickThrough(in<QPushButton>(f, "Bt_Modifica"));
  lesson(product);
  EXPECT_EQ(grid->item(0, 0)->text(), "Parcelas");
  EXPECT_EQ(grid->item(1, 0)->text(), "7");
  EXPECT_EQ(grid->item(1, 1)->text(), "8");
  EXPECT_EQ(key(1, 2), "56");
  tavelo::test::clickThrough(in<QPushButton>(f, "Bt_Modifica"));
  lesson(lessonWith(21, 10, 1, 3, {{1, 1, "A"}, {2, 1, "7"}, {2, 2, "8"}, {2, 3, "<A1xB1>"}}));
  ASSERT_TRUE(p.isVisible());
  EXPECT_EQ(sheet->item(1, 0)->text(), "7");
  EXPECT_EQ(sheet->item(1, 1)->text(), "8");
  clickCell(sheet, 1, 2);
  QTest::keyClicks(sheet, "56");
  tavelo::test::clickThrough(in<QPushButton>(p, "CmdConfere"));
  EXPECT_EQ(sheet->item(1, 2)->background().color(), colorFromBgr(CorVerdeClaro));

  // A sheet in the money format, then "Próxima": the next grid's key writes its own way.
  lesson::Aula money = lessonWith(21, 10, 1, 3, {{1, 1, "A"}, {2, 1, "1"}, {2, 2, "8"}, {2, 3, "<A/B>"}});
  money.Pecas(1, 1).Contorno = QStringLiteral("-1");
  lesson(money);
  clickCell(sheet, 1, 2);
  QTest::keyClicks(sheet, "0,125");
  tavelo::test::clickThrough(in<QPushButton>(p, "CmdConfere"));
  ASSERT_EQ(sheet->item(1, 2)->text(), "0,13");
  tavelo::test::clickThrough(in<QPushButton>(p, "CmdProxima"));
  lesson(product);
  EXPECT_EQ(key(1, 2), "56");
  EXPECT_EQ(key(2, 2), "0,125");

  // A units code and a copy reading a cell further down: this sheet's 52, not the last sheet's 347.
  lesson(lessonWith(21, 10, 1, 3, {{2, 1, "<UCC(2,1)>"}, {2, 2, "<PCC(2,1)>"}, {3, 1, "347"}}));
  lesson(lessonWith(21, 10, 1, 3, {{2, 1, "<UCC(2,1)>"}, {2, 2, "<PCC(2,1)>"}, {3, 1, "52"}}));
  EXPECT_EQ(sheet->item(1, 0)->text(), "2");
  EXPECT_EQ(sheet->item(1, 1)->text(), "52");
}

// A units code reading a random number further down shows that number's
// units, and after "Modifica" the new number's.
TEST_F(Forms, AUnitsCodeReadsTheNumberDrawnBelowIt) {
  encerraPrograma();
  auto draws = std::make_shared<int>(0);
  iniciaPrograma(RandomSource([draws] { return float((*draws)++ % 7) / 7.0f + 0.01f; }));
  lesson(lessonWith(21, 10, 1, 3, {{2, 1, "<UCC(3,1)>"}, {4, 1, "<RNC>"}}));
  F_Plan& p = program->fPlan();
  auto* sheet = in<QTableWidget>(p, "Grd_Grid");
  QStringList drawn;
  for (int vez = 0; vez < 3; ++vez) {
    SCOPED_TRACE(vez);
    const QString number = sheet->item(3, 0)->text();
    ASSERT_EQ(number.size(), 3);
    EXPECT_EQ(sheet->item(1, 0)->text(), number.right(1));
    drawn << number;
    tavelo::test::clickThrough(in<QPushButton>(p, "CmdModifica"));
  }
  EXPECT_NE(drawn[0], drawn[1]);
}

// A calculation left half typed in one lesson is not finished by the next
// lesson's keys: each lesson's calculator starts clean. The pupil presses the
// keypad, widens the calculator and presses "Próxima"; the hub (here the test)
// sends the next lesson.
TEST_F(Forms, EachLessonStartsItsCalculatorClean) {
  const struct {
    const char* name;
    const char* first;   // pressed in the first lesson, left as it stands
    const char* second;  // pressed in the next lesson
    const char* display;
    QStringList tape;
  } cases[] = {
      {"a second operand typed", "7+3", "534+31=", "565", {"", "534", "+", "31", "=", "565"}},
      {"an operator pressed", "9x", "2+2=", "4", {"", "2", "+", "2", "=", "4"}},
      {"only a first operand", "7+", "5=", "5", {}},
      {"a result shown", "8/2=", "3+4=", "7", {"", "3", "+", "4", "=", "7"}},
      {"a number typed after a result", "6-1=9", "1+1=", "2", {"", "1", "+", "1", "=", "2"}},
  };
  const lesson::Aula calculator = lessonWith(16, 4, 1, 1, {{1, 1, "Calculadora"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lesson(calculator);
    F_Calc& f = program->fCalc();
    ASSERT_TRUE(f.isVisible());
    press(c.first);
    tavelo::test::clickThrough(in<QWidget>(f, "CmdExibicao"));  // the wide screen holds "Próxima"
    ASSERT_EQ(f.width(), pixels(LarguraMontagem));
    tavelo::test::clickThrough(in<QPushButton>(f, "Bt_Proxima"));
    ASSERT_FALSE(f.isVisible()) << "next was pressed";
    lesson(calculator);
    ASSERT_TRUE(f.isVisible());
    press(c.second);
    EXPECT_EQ(in<QLineEdit>(f, "Txt_Visor")->text(), c.display);
    QStringList tape;
    auto* list = in<QListWidget>(f, "Lst_Visor");
    for (int i = 0; i < list->count(); ++i) tape << list->item(i)->text();
    EXPECT_EQ(tape, c.tape);
  }
}

// "Confere" on the worksheet judges the pupil's entry against the value paper
// gives, in the decimals the cell writes it with, and writes that value (a
// wrong entry stays): one-decimal and two-decimal operands whose binary
// fractions fall short of the whole number. One row per case: A and B, the
// formula in C, the pupil's entry typed in C.
TEST_F(Forms, ConfereJudgesARightAnswerRightAndWritesTheValueItsOperandsGive) {
  const struct {
    const char* a;
    const char* b;
    const char* formula;
    const char* entry;
    bool marked;
    const char* written;
  } cases[] = {
      {"1,3", "0,3", "<A-B>", "1", false, "1"},
      {"2,1", "0,1", "<A-B>", "2", false, "2"},
      {"5,7", "1,7", "<A-B>", "4", false, "4"},
      {"4,2", "15", "<AxB>", "63", false, "63"},
      {"8,49", "8,17", "<A-B>", "0,32", false, "0,32"},
      {"4,35", "100", "<AxB>", "435", false, "435"},
      {"0,6", "0,2", "<A/B>", "3", false, "3"},
      {"0,1", "0,2", "<A+B>", "0,3", false, "0,3"},
      {"1,3", "0,3", "<A-B>", "0", true, "0"},
      {"7,5", "2", "<A/B>", "3,75", false, "3,75"},
      {"7,5", "2", "<A/B>", "3", true, "3"},
      {"10", "3", "<A/B>", "3,333333", false, "3,333333"},
      {"10", "3", "<A/B>", "3", true, "3"},
  };
  const int n = int(std::size(cases));
  lesson::Aula sheet = lessonWith(21, 10, 1, 3, {{1, 1, "A"}, {1, 2, "B"}, {1, 3, "C"}});
  for (int i = 0; i < n; ++i) {
    sheet.Pecas(i + 2, 1).Texto = QString::fromUtf8(cases[i].a);
    sheet.Pecas(i + 2, 2).Texto = QString::fromUtf8(cases[i].b);
    sheet.Pecas(i + 2, 3).Texto = QString::fromUtf8(cases[i].formula);
  }
  // Pairs: a quotient that is whole once its noise is gone, and a difference.
  sheet.Pecas(n + 2, 1).Texto = QStringLiteral("0,6");
  sheet.Pecas(n + 2, 2).Texto = QStringLiteral("0,2");
  sheet.Pecas(n + 2, 3).Texto = QStringLiteral("<[C(%1,1)\\C(%1,2)]>").arg(n + 1);
  sheet.Pecas(n + 3, 1).Texto = QStringLiteral("8,49");
  sheet.Pecas(n + 3, 3).Texto = QStringLiteral("<[C(%1,1)-8,17]>").arg(n + 2);
  lesson(sheet);
  F_Plan& p = program->fPlan();
  ASSERT_TRUE(p.isVisible());
  auto* grid = in<QTableWidget>(p, "Grd_Grid");
  for (int i = 0; i < n; ++i) {
    clickCell(grid, i + 1, 2);
    QTest::keyClicks(grid, QString::fromUtf8(cases[i].entry));
  }
  clickCell(grid, n + 1, 2);
  QTest::keyClicks(grid, "3");
  clickCell(grid, n + 2, 2);
  QTest::keyClicks(grid, "0,32");
  tavelo::test::clickThrough(in<QPushButton>(p, "CmdConfere"));
  const QColor red = colorFromBgr(CorVermelha);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(cases[i].a, cases[i].formula, cases[i].b).toStdString());
    EXPECT_EQ(grid->item(i + 1, 2)->background().color() == red, cases[i].marked);
    EXPECT_EQ(grid->item(i + 1, 2)->text(), QString::fromUtf8(cases[i].written));
  }
  EXPECT_NE(grid->item(n + 1, 2)->background().color(), red) << "0,6 \\ 0,2 is 3";
  EXPECT_EQ(grid->item(n + 1, 2)->text(), "3");
  EXPECT_NE(grid->item(n + 2, 2)->background().color(), red);
  EXPECT_EQ(grid->item(n + 2, 2)->text(), "0,32");

  // "Modifica" starts the sheet again: nothing is judged, no cell stays red or emphasised.
  tavelo::test::clickThrough(in<QPushButton>(p, "CmdModifica"));
  EXPECT_NE(grid->item(9, 2)->background().color(), red);
  EXPECT_FALSE(program->core().plan.grade.emphasis(9, 2)) << "the wrong entry's emphasis went with its red";
}

// A wrong entry is marked red and emphasised by "Confere"; "Modifica" draws the
// sheet again, judged by nobody: the cell keeps neither mark.
TEST_F(Forms, ModificaTakesTheMarksOfAWrongEntryAway) {
  lesson(lessonWith(21, 10, 1, 3,
                    {{1, 1, "A"}, {1, 2, "B"}, {1, 3, "C"}, {2, 1, "2"}, {2, 2, "3"}, {2, 3, "<A+B>"}}));
  F_Plan& p = program->fPlan();
  ASSERT_TRUE(p.isVisible());
  auto* grid = in<QTableWidget>(p, "Grd_Grid");
  clickCell(grid, 1, 2);
  QTest::keyClicks(grid, "9");
  tavelo::test::clickThrough(in<QPushButton>(p, "CmdConfere"));
  const QColor red = colorFromBgr(CorVermelha);
  ASSERT_EQ(grid->item(1, 2)->background().color(), red);
  ASSERT_TRUE(program->core().plan.grade.emphasis(1, 2));
  tavelo::test::clickThrough(in<QPushButton>(p, "CmdModifica"));
  EXPECT_NE(grid->item(1, 2)->background().color(), red);
  EXPECT_FALSE(program->core().plan.grade.emphasis(1, 2)) << "the wrong entry stays emphasised";
}

// The answer key writes each value as its operands' decimals give it.
TEST_F(Forms, TheAnswerKeyWritesTheValueItsOperandsGive) {
  lesson(lessonWith(16, 4, 2, 1,
                    {{1, 1, "A"},
                     {2, 1, "8,49"},
                     {2, 2, "8,17"},
                     {2, 3, "<A-B>"},
                     {3, 1, "4,35"},
                     {3, 2, "100"},
                     {3, 3, "<AxB>"},
                     {4, 3, "<[+D(1:2)]>"}}));
  F_Calc& f = program->fCalc();
  tavelo::test::clickThrough(in<QPushButton>(f, "Bt_Confere"));
  F_Confere& key = program->fConfere();
  ASSERT_TRUE(key.isVisible());
  auto* grid = in<QTableWidget>(key, "Grd_Gabarito");
  EXPECT_EQ(grid->item(1, 2)->text(), "0,32");
  EXPECT_EQ(grid->item(2, 2)->text(), "435");
  EXPECT_EQ(grid->item(3, 2)->text(), "435,32");
}

// The chart's axis writes its numbers with the decimal comma of the display and the tape.
TEST_F(Forms, TheChartsAxisWritesNumbersWithADecimalComma) {
  lesson(lessonWith(16, 4, 1, 1, {{1, 1, "Calculadora"}}));
  F_Calc& f = program->fCalc();
  // Bars of 1,5, 0,5 and 2: the axis steps by halves.
  press("1,5+0,5=");
  ASSERT_EQ(in<QLineEdit>(f, "Txt_Visor")->text(), "2");
  auto* chart = in<QChartView>(f, "Crt_Grafico");
  const auto numbers = [chart] {
    chart->grab();  // drawn as the screen draws it: the axis lays its labels out
    QStringList t;
    for (QGraphicsItem* item : chart->scene()->items())
      if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
        if (const QString s = text->toPlainText(); !s.isEmpty() && s[0].isDigit()) t << s;
    return t;
  };
  ASSERT_TRUE(tavelo::test::waitFor([&] { return numbers().join(' ').contains(u','); }))
      << numbers().join(QStringLiteral(" | ")).toStdString();
  EXPECT_FALSE(numbers().join(' ').contains(u'.')) << numbers().join(QStringLiteral(" | ")).toStdString();
}

// The answer key opens beside the calculator, never over its keypad, and
// closes by the keyboard (Esc, Enter) as by "Fechar".
TEST_F(Forms, TheAnswerKeyLeavesTheKeypadFreeAndClosesByKeyboard) {
  for (const int modo : {1, 2}) {
    lesson(lessonWith(16, 4, 2, modo, {{1, 1, "Parcela"}, {2, 1, "12"}, {2, 2, "<A1+A1>"}}));
    F_Calc& f = program->fCalc();
    ASSERT_TRUE(f.isVisible());
    const QRect teclado(f.mapToGlobal(twipsPoint(240, 2760)), f.mapToGlobal(twipsPoint(3255, 6495)));
    for (const int tecla : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
      SCOPED_TRACE(modo * 1000 + tecla);
      QTest::mouseClick(in<QPushButton>(f, "Bt_Confere"), Qt::LeftButton);
      F_Confere& key = program->fConfere();
      ASSERT_TRUE(key.isVisible());
      const auto texto = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
      };
      EXPECT_FALSE(key.frameGeometry().intersects(teclado))
          << "the answer key " << texto(key.frameGeometry()) << " covers the keypad " << texto(teclado)
          << " of the calculator " << texto(f.frameGeometry());
      QTest::keyClick(&key, Qt::Key(tecla));
      EXPECT_FALSE(key.isVisible());
    }
  }
}

// The display holds LarguraDoVisor characters whole: the widest text a result
// shows there (a sign, digits and a comma) fits inside its frame.
TEST_F(Forms, TheDisplayHoldsTheCharactersItsRulesAllow) {
  auto* visor = in<QLineEdit>(program->fCalc(), "Txt_Visor");
  const QString maior = QStringLiteral("-") + QString(LarguraDoVisor - 3, u'8') + QStringLiteral(",8");
  ASSERT_EQ(maior.size(), LarguraDoVisor);
  const QMargins margens = visor->textMargins();
  // The frame and the line edit's own padding take a few pixels on each side.
  const int espaco = visor->width() - margens.left() - margens.right() - 8;
  EXPECT_LE(QFontMetrics(visor->font()).horizontalAdvance(maior), espaco);
}

// A formula that reads formula cells further down (a total above the rows it
// adds) reads them as paper works them out: the answer key shows the total,
// and "Confere" judges the pupil's total against it, not against the pupil's
// own entries below (one wrong, one left empty).
TEST_F(Forms, AFormulaReadsTheFormulasFurtherDownAsWorkedOut) {
  const auto total = [](int atividade, int modo) {
    return lessonWith(atividade == 2 ? 16 : 21, atividade == 2 ? 4 : 10, atividade, modo,
                      {{1, 1, "A"},
                       {1, 3, "Total"},
                       {2, 3, "<[+D(2:3)]>"},
                       {3, 1, "3"},
                       {3, 2, "4"},
                       {3, 3, "<AxB>"},
                       {4, 1, "5"},
                       {4, 2, "6"},
                       {4, 3, "<AxB>"}});
  };
  lesson(total(2, 1));
  tavelo::test::clickThrough(in<QPushButton>(program->fCalc(), "Bt_Confere"));
  auto* key = in<QTableWidget>(program->fConfere(), "Grd_Gabarito");
  EXPECT_EQ(key->item(1, 2)->text(), "42");
  EXPECT_EQ(key->item(2, 2)->text(), "12");
  EXPECT_EQ(key->item(3, 2)->text(), "30");

  lesson(total(1, 3));
  F_Plan& p = program->fPlan();
  ASSERT_TRUE(p.isVisible());
  auto* grid = in<QTableWidget>(p, "Grd_Grid");
  clickCell(grid, 1, 2);
  QTest::keyClicks(grid, "42");
  clickCell(grid, 2, 2);
  QTest::keyClicks(grid, "13");
  tavelo::test::clickThrough(in<QPushButton>(p, "CmdConfere"));
  const QColor red = colorFromBgr(CorVermelha);
  EXPECT_EQ(grid->item(1, 2)->text(), "42");
  EXPECT_NE(grid->item(1, 2)->background().color(), red);
  EXPECT_EQ(grid->item(2, 2)->text(), "13");
  EXPECT_EQ(grid->item(2, 2)->background().color(), red);
  EXPECT_EQ(grid->item(3, 2)->background().color(), red);
}

// "Modifica" with the answer key open: no key stays on screen with the sums of
// numbers the grid no longer shows; the key opened again has the new ones.
TEST_F(Forms, AfterModificaNoAnswerKeyShowsTheNumbersReplaced) {
  encerraPrograma();
  auto draws = std::make_shared<int>(0);
  iniciaPrograma(RandomSource([draws] { return float((*draws)++ % 7) / 7.0f + 0.01f; }));
  F_Calc& f = program->fCalc();
  lesson(lessonWith(16, 4, 2, 1, {{1, 1, "A"}, {2, 1, "<RN1>"}, {2, 2, "<RN1>"}, {2, 3, "<A+B>"}}));
  auto* grid = in<QTableWidget>(f, "Grd_Grid");
  auto* key = in<QTableWidget>(program->fConfere(), "Grd_Gabarito");
  const auto sum = [&] {
    return QString::number(grid->item(1, 0)->text().toInt() + grid->item(1, 1)->text().toInt());
  };
  tavelo::test::clickThrough(in<QPushButton>(f, "Bt_Confere"));
  ASSERT_TRUE(program->fConfere().isVisible());
  ASSERT_EQ(key->item(1, 2)->text(), sum());
  const QString before = grid->item(1, 0)->text() + grid->item(1, 1)->text();
  tavelo::test::clickThrough(in<QPushButton>(f, "Bt_Modifica"));
  ASSERT_NE(grid->item(1, 0)->text() + grid->item(1, 1)->text(), before) << "new numbers drawn";
  if (program->fConfere().isVisible()) {
    EXPECT_EQ(key->item(1, 0)->text(), grid->item(1, 0)->text());
    EXPECT_EQ(key->item(1, 1)->text(), grid->item(1, 1)->text());
    EXPECT_EQ(key->item(1, 2)->text(), sum());
  }
  tavelo::test::clickThrough(in<QPushButton>(f, "Bt_Confere"));
  ASSERT_TRUE(program->fConfere().isVisible());
  EXPECT_EQ(key->item(1, 2)->text(), sum());
}

}  // namespace
}  // namespace tavelo::calc
