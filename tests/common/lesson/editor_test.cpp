// The grid cell editor: the key rules alone, then the dialog on the offscreen screen.
#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/lesson/editor_cells.h"
#include "common/ui/f_editor.h"
#include "common/util/handler_gate.h"
#include "support/wait.h"

namespace tavelo::lesson {
namespace {

TEST(CellKeyPress, FillsMovesAndAppends) {
  const struct {
    const char* name;
    const char* cell;
    char16_t key;
    int row, col, rows;
    const char* text;
    bool painted;
    int newRow, newCol;
  } cases[] = {
      {"digit moves right", "9", u'5', 0, 0, 11, "5", true, 0, 1},
      {"column 13 moves to 14", "", u'1', 2, 13, 11, "1", true, 2, 14},
      {"column 14 goes to the next row", "", u'7', 3, 14, 11, "7", true, 4, 0},
      {"row 9 still moves down", "", u'7', 9, 14, 11, "7", true, 10, 0},
      {"row 10 stays", "", u'7', 10, 14, 20, "7", true, 10, 0},
      {"last row of a small grid stays", "", u'7', 4, 14, 5, "7", true, 4, 0},
      {"column 15 appends", "ab", u'c', 1, 15, 11, "abc", false, 1, 15},
      {"backspace drops the last character", "abc", u'\b', 1, 3, 11, "ab", false, 1, 3},
      {"backspace on an empty cell", "", u'\b', 1, 3, 11, "", false, 1, 3},
  };
  for (const auto& c : cases) {
    const CellKeyResult r = cellKeyPress(QString::fromUtf8(c.cell), QChar(c.key), c.row, c.col, c.rows);
    EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(r.painted, c.painted) << c.name;
    EXPECT_EQ(r.row, c.newRow) << c.name;
    EXPECT_EQ(r.col, c.newCol) << c.name;
  }
  EXPECT_EQ(cellValueFromAnswer("3.5.1"), "3,5,1");
}

TEST(FEditor, OpensWithItsControlsAndTexts) {
  f_Editor editor;
  EXPECT_EQ(editor.windowTitle(), "Editor");
  auto* grid = editor.findChild<QTableWidget*>("Grd_Grid");
  auto* apagar = editor.findChild<QPushButton*>("cmdApagar");
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(apagar, nullptr);
  ASSERT_NE(editor.findChild<QPushButton*>("cmdOK"), nullptr);
  EXPECT_EQ(apagar->text(), "Apagar");
  EXPECT_EQ(grid->columnCount(), 16);
  EXPECT_EQ(grid->columnWidth(0), 13);
  EXPECT_EQ(grid->columnWidth(14), 13);
  EXPECT_EQ(grid->columnWidth(15), 200);
}

TEST(FEditor, ReturnsTheTextTypedIntoItsCells) {
  f_Editor editor;
  QString prompt;
  editor.setInputBox([&](const QString& p, const QString& def) {
    prompt = p;
    EXPECT_EQ(def, "2");
    return QStringLiteral("3.5");
  });
  // The dialog runs modal; the typing happens once it is on screen.
  QTimer::singleShot(0, &editor, [&] {
    QTableWidget* grid = editor.Grd_Grid();
    grid->setFocus();
    QTest::keyClicks(grid, "123");
    EXPECT_EQ(grid->currentColumn(), 3);
    QTest::keyClick(grid, Qt::Key_Backspace);  // on the empty current cell: nothing
    grid->setCurrentCell(0, 1);
    editor.Grd_Grid_DblClick();
    grid->setCurrentCell(2, 15);
    QTest::keyClicks(grid, "total");
    QTest::mouseClick(editor.cmdOK(), Qt::LeftButton);
  });
  editor.exec();
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(prompt, "Entre com a valor da célula selecionada:");
  EXPECT_EQ(editor.Texto(0, 0), "1");
  EXPECT_EQ(editor.Texto(0, 1), "3,5");
  EXPECT_EQ(editor.Texto(0, 2), "3");
  EXPECT_EQ(editor.Texto(0, 3), "");
  EXPECT_EQ(editor.Texto(2, 15), "total");
  EXPECT_EQ(editor.Grd_Grid()->item(0, 0)->foreground().color(), QColor(255, 0, 0));

  QTest::mouseClick(editor.cmdApagar(), Qt::LeftButton);
  EXPECT_EQ(editor.Texto(0, 0), "");
  EXPECT_EQ(editor.Texto(2, 15), "");
}

// Enter, in a cell or on a button that has the focus by Tab, never clears
// what the teacher typed: only a click on "Apagar" does.
TEST(FEditor, EnterNeverClearsTheCells) {
  f_Editor editor;
  editor.open();
  QTableWidget* grid = editor.Grd_Grid();
  grid->setFocus();
  QTest::keyClicks(grid, "42");
  for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter}) {
    QTest::keyClick(grid, tecla);
    EXPECT_EQ(editor.Texto(0, 0), "4");
    EXPECT_EQ(editor.Texto(0, 1), "2");
    EXPECT_EQ(grid->currentColumn(), 2);  // nothing typed, nothing moved
    EXPECT_TRUE(editor.isVisible());
  }
  // On "Apagar" Enter at most closes the dialog as OK does: the cells stay for the caller.
  editor.cmdApagar()->setFocus();
  QTest::keyClick(editor.cmdApagar(), Qt::Key_Return);
  EXPECT_EQ(editor.Texto(0, 0), "4");
  EXPECT_EQ(editor.Texto(0, 1), "2");
  QTest::mouseClick(editor.cmdApagar(), Qt::LeftButton);
  EXPECT_EQ(editor.Texto(0, 0), "");
}

// The double click's input box is a wait: a message of another program that
// arrives while it is open is handled once, after the double click's work
// (the cell written).
TEST(FEditor, AMessageWhileTheInputBoxIsOpenRunsAfterTheDoubleClick) {
  f_Editor editor;
  editor.open();
  HandlerGate& gate = HandlerGate::program();
  QStringList ordem;
  // The box opens inside the double click: answer it once it is there.
  QTimer caixaAberta;
  caixaAberta.setInterval(10);
  QObject::connect(&caixaAberta, &QTimer::timeout, [&] {
    auto* caixa = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!caixa) return;
    caixaAberta.stop();
    EXPECT_TRUE(gate.deliver(
        2069,
        [&] {
          ordem << "2069 with " + editor.Texto(0, 1);
          return true;
        },
        [] { return true; }));
    caixa->setTextValue(QStringLiteral("7.5"));
    ordem << "typed";
    caixa->accept();
  });
  caixaAberta.start();
  QTableWidget* grid = editor.Grd_Grid();
  const QPoint celula = grid->visualRect(grid->model()->index(0, 1)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, celula);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, celula);
  ASSERT_TRUE(test::waitFor([&] { return ordem.size() >= 2; }, 10000)) << ordem.join(", ").toStdString();
  EXPECT_EQ(ordem, QStringList({"typed", "2069 with 7,5"}));
}

TEST(FEditor, CancelledInputBoxClearsTheCell) {
  f_Editor editor;
  editor.setTexto(1, 1, "x");
  editor.Grd_Grid()->setCurrentCell(1, 1);
  editor.setInputBox([](const QString&, const QString&) { return QString(); });
  editor.Grd_Grid_DblClick();
  EXPECT_EQ(editor.Texto(1, 1), "");
}

}  // namespace
}  // namespace tavelo::lesson
