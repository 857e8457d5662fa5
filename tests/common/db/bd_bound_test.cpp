// Data-bound combos, lists, grids and fields fed from record sets.
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/db/bd.h"
#include "support/recording_msgbox.h"
#include "tests/common/db/fixture.h"

namespace {

using tavelo::BD;
using tavelo::test::DbFixture;
using tavelo::test::RecordingMessageBoxes;

class BdBound : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bd.Source(fx.path));
    ASSERT_TRUE(bd.Records_Set("SELECT * FROM CL_Classes ORDER BY CL_Nome", "rsClasses"));
  }
  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD bd;
};

TEST_F(BdBound, ComboListsAFieldAndAnswersTheChosenCode) {
  QComboBox combo;
  QString field;
  bd.Combo_Set(&combo, "rsClasses", field);
  EXPECT_EQ(field, QStringLiteral("CL_Cod"));  // the first field, written back
  bd.Combo_Set(&combo, "rsClasses", "CL_Nome");
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(1), QStringLiteral("Segunda"));
  EXPECT_EQ(combo.currentIndex(), -1);
  // No item chosen: field 0 of the current record.
  bd.MoveParaFimDeArquivo("rsClasses");
  EXPECT_EQ(bd.Combo_Cod(&combo, "rsClasses").toInt(), 3);
  combo.setCurrentIndex(1);
  EXPECT_EQ(bd.Combo_Cod(&combo, "rsClasses").toInt(), 2);
  EXPECT_EQ(bd.Campo("CL_Nome", "rsClasses").toString(),
            QStringLiteral("Segunda"));  // left on the chosen record
  // The combo follows the set: a filter shows at once.
  bd.Filtro("CL_Cod > 1", "rsClasses");
  EXPECT_EQ(combo.count(), 2);
  // An empty set clears only the shown text.
  ASSERT_TRUE(bd.Records_Set("Select * from CL_Classes where CL_Cod < 0", "Nenhuma"));
  combo.setCurrentIndex(0);
  bd.Combo_Set(&combo, "Nenhuma", "CL_Nome");
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_FALSE(bd.Combo_Cod(&combo, "Nenhuma").isValid());
  bd.Combo_Zera(&combo);
  EXPECT_EQ(combo.count(), 0);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(BdBound, ListAnswersFieldOneWhenFieldZeroIsNoCode) {
  fx.run({"CREATE TABLE Lst (Cod INTEGER, Nome TEXT)", "INSERT INTO Lst VALUES (5, 'cinco')",
          "INSERT INTO Lst VALUES (0, 'zero')", "INSERT INTO Lst VALUES (-2, 'menos')",
          "INSERT INTO Lst VALUES (NULL, 'nulo')"});
  ASSERT_TRUE(bd.Records_Set("Select * from Lst", "Lst"));
  QListView list;
  bd.List_Set(&list, "Lst", "Nome");
  ASSERT_EQ(list.model()->rowCount(), 4);
  EXPECT_EQ(list.model()->index(0, list.modelColumn()).data().toString(), QStringLiteral("cinco"));
  const std::pair<int, QVariant> cases[] = {{0, 5}, {1, "zero"}, {2, "menos"}, {3, "nulo"}};
  for (const auto& [row, code] : cases) {
    list.setCurrentIndex(list.model()->index(row, list.modelColumn()));
    EXPECT_EQ(bd.List_Cod(&list, "Lst").toString(), code.toString()) << row;
  }
  bd.List_Zera(&list);
  EXPECT_EQ(list.model(), nullptr);
}

TEST_F(BdBound, GridShowsTheSetAndFindsTheCurrentRow) {
  QTableView grid;
  bd.Grid_Set(&grid, "rsClasses", 1500, 3000);
  ASSERT_EQ(grid.model()->rowCount(), 3);
  EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("CL_Nome"));
  EXPECT_EQ(grid.columnWidth(0), 100);
  EXPECT_EQ(grid.columnWidth(1), 200);
  grid.setCurrentIndex(grid.model()->index(2, 1));
  EXPECT_EQ(bd.Grid_Cod(&grid, "rsClasses").toInt(), 3);
  // Adding a record through the object shows in the grid.
  bd.RegistroAdiciona("rsClasses");
  bd.RegistroTroca("CL_Nome", "Quarta", "rsClasses");
  EXPECT_TRUE(bd.RegistroAtualiza("rsClasses"));
  EXPECT_EQ(grid.model()->rowCount(), 4);
  bd.Grid_Zera(&grid);
  EXPECT_EQ(grid.model(), nullptr);
}

TEST_F(BdBound, FieldFollowsTheCurrentRecord) {
  QLineEdit edit;
  bd.Obj_Set(&edit, "rsClasses", "CL_Prof");
  EXPECT_EQ(edit.text(), QStringLiteral("Ana"));
  bd.MoveProximoRegistro("rsClasses");
  EXPECT_EQ(edit.text(), QStringLiteral("Bruno"));
  bd.Obj_Set(&edit, "rsClasses", "CL_Nome");
  bd.MoveProximoRegistro("rsClasses");
  EXPECT_EQ(edit.text(), QStringLiteral("Terceira"));
}

TEST_F(BdBound, UnopenedOrUnknownSetsReport) {
  QComboBox combo;
  (void)bd.Records_Set("", 2);  // an empty text: whatever it answers, the slot has no set
  bd.Combo_Set(&combo, 2, "CL_Nome");
  EXPECT_FALSE(
      bd.Combo_Cod(&combo, "Nada").isValid());  // resolved without the message: a slot that is not there
  ASSERT_EQ(boxes.shown().size(), 2);
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("2 - Combo_Set"));
  EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("Nada - Combo_Cod"));
}

// A bound control's choice is a record of the set it was filled from: once
// the alias is opened again (here in the other order, so that bookmarks of
// the old set name other pupils in the new one) the control still answers the
// pupil it shows; once that set is closed it answers nothing.
struct BoundKind {
  const char* name;
  std::function<QWidget*()> make;
  std::function<void(BD&, QWidget*)> fill;
  std::function<void(QWidget*, int)> choose;
  std::function<QVariant(BD&, QWidget*)> code;
};

class BoundChoice : public ::testing::TestWithParam<BoundKind> {};

TEST_P(BoundChoice, FollowsTheSetItWasFilledFrom) {
  const BoundKind& k = GetParam();
  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD bd;
  ASSERT_TRUE(bd.Source(fx.path));
  ASSERT_TRUE(bd.Records_Set("Select AL_Cod, AL_Nome from AL_Alunos order by AL_Cod", "Alunos"));
  std::unique_ptr<QWidget> w(k.make());
  k.fill(bd, w.get());
  k.choose(w.get(), 1);  // Alice, pupil 11
  EXPECT_EQ(k.code(bd, w.get()).toInt(), 11);
  ASSERT_TRUE(bd.Records_Set("Select AL_Cod, AL_Nome from AL_Alunos order by AL_Cod DESC", "Alunos"));
  EXPECT_EQ(k.code(bd, w.get()).toInt(), 11);
  ASSERT_TRUE(bd.Records_Set("Select * from CL_Classes", "Outra"));  // the alias is not slot 1: it can close
  ASSERT_TRUE(bd.Records_Set("Select AL_Cod, AL_Nome from AL_Alunos order by AL_Cod", "Alunos2"));
  k.fill(bd, w.get());
  k.choose(w.get(), 1);
  ASSERT_TRUE(bd.FechaTabela("Alunos2"));
  EXPECT_FALSE(k.code(bd, w.get()).isValid());
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().front().prompt.toStdString();
}

const BoundKind kBoundKinds[] = {
    {"List", [] { return new QListView; },
     [](BD& bd, QWidget* w) {
       bd.List_Set(static_cast<QListView*>(w), bd.ExisteAlias("Alunos2") ? "Alunos2" : "Alunos", "AL_Nome");
     },
     [](QWidget* w, int row) {
       auto* v = static_cast<QListView*>(w);
       v->setCurrentIndex(v->model()->index(row, v->modelColumn()));
     },
     [](BD& bd, QWidget* w) {
       return bd.List_Cod(static_cast<QListView*>(w), bd.ExisteAlias("Alunos2") ? "Alunos2" : "Alunos");
     }},
    {"Combo", [] { return new QComboBox; },
     [](BD& bd, QWidget* w) {
       bd.Combo_Set(static_cast<QComboBox*>(w), bd.ExisteAlias("Alunos2") ? "Alunos2" : "Alunos", "AL_Nome");
     },
     [](QWidget* w, int row) { static_cast<QComboBox*>(w)->setCurrentIndex(row); },
     [](BD& bd, QWidget* w) {
       return bd.Combo_Cod(static_cast<QComboBox*>(w), bd.ExisteAlias("Alunos2") ? "Alunos2" : "Alunos");
     }},
    {"Grid", [] { return new QTableView; },
     [](BD& bd, QWidget* w) {
       bd.Grid_Set(static_cast<QTableView*>(w), bd.ExisteAlias("Alunos2") ? "Alunos2" : "Alunos");
     },
     [](QWidget* w, int row) {
       auto* v = static_cast<QTableView*>(w);
       v->setCurrentIndex(v->model()->index(row, 0));
     },
     [](BD& bd, QWidget* w) {
       return bd.Grid_Cod(static_cast<QTableView*>(w), bd.ExisteAlias("Alunos2") ? "Alunos2" : "Alunos");
     }},
};

INSTANTIATE_TEST_SUITE_P(Controls, BoundChoice, ::testing::ValuesIn(kBoundKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
