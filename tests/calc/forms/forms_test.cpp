// The calculator's forms on the offscreen screen: what they show of the core,
// keys as a person types them, the worksheet's check.
#include <QApplication>
#include <QChartView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "calc/forms/f_calc.h"
#include "calc/forms/f_confere.h"
#include "calc/forms/f_plan.h"
#include "calc/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/colors.h"
#include "common/util/twips.h"
#include "support/recording_msgbox.h"
#include "tests/calc/calc_fixture.h"

namespace tavelo::calc {
namespace {

using test::lessonWith;

struct Forms : ::testing::Test {
  QTemporaryDir dir;
  QByteArray oldRuntime = qgetenv("TAVELO_RUNTIME_DIR");
  tavelo::test::RecordingMessageBoxes boxes;  // no hub here: the communication box is recorded
  std::unique_ptr<Program> program;

  void SetUp() override {
    qputenv("TAVELO_RUNTIME_DIR", dir.filePath("run").toUtf8());
    program = std::make_unique<Program>(RandomSource([] { return 0.5f; }));
    program->inicia(QString());
  }
  void TearDown() override {
    program.reset();
    qputenv("TAVELO_RUNTIME_DIR", oldRuntime);
  }
  void lesson(const lesson::Aula& a) {
    program->core().TrataWM_COPYDATA(MSG_TEXTO_AULA, a.Monta_TextoAula());
  }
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
  EXPECT_EQ(grid->item(2, 2)->text(), "3");
  EXPECT_EQ(grid->item(2, 2)->background().color(), colorFromBgr(CorVermelha));
  EXPECT_TRUE(grid->item(2, 2)->font().bold());
  EXPECT_EQ(in<QWidget>(p, "TxtInstruc")->property("plainText").toString(), "Some as colunas A e B.");

  QTest::mouseClick(in<QPushButton>(p, "CmdFim"), Qt::LeftButton);
  EXPECT_FALSE(p.isVisible());
  EXPECT_FALSE(program->fCalc().isVisible());
}

}  // namespace
}  // namespace tavelo::calc
