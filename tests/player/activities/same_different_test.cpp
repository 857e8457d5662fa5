// The same/different activity: the operator's commands and keys, the judging
// of "same" and "different", and the form run by the core on a lesson.
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "player/activities/form_fixture.h"
#include "player/activities/same_different/discri.h"
#include "player/activities/same_different/regras_discri.h"

namespace tavelo::player {
namespace {

using Julgamento = RegrasDiscri::Julgamento;

TEST(SameDifferentRules, CommandsPresentTheirStimuliAndExpectTheirAnswer) {
  struct Case {
    int codigo;
    QVector<int> estimulos;
    int esperada;
    bool valido;
  };
  const Case cases[] = {
      {1, {1, 1}, RegrasDiscri::Igual, true},  {2, {1, 2}, RegrasDiscri::Diferente, true},
      {3, {2, 2}, RegrasDiscri::Igual, true},  {4, {1}, RegrasDiscri::Igual, true},
      {5, {2}, RegrasDiscri::Diferente, true}, {0, {}, RegrasDiscri::Nenhuma, false},
      {6, {}, RegrasDiscri::Nenhuma, false},
  };
  for (const Case& c : cases) {
    bool valido = !c.valido;
    const RegrasDiscri::Comando r = RegrasDiscri::comando(c.codigo, &valido);
    EXPECT_EQ(r.estimulos, c.estimulos) << c.codigo;
    EXPECT_EQ(r.esperada, c.esperada) << c.codigo;
    EXPECT_EQ(valido, c.valido) << c.codigo;
  }
}

TEST(SameDifferentRules, OperatorKeys) {
  struct Case {
    int tecla, comando;
  };
  // Digits, Delete, End, Page Down, "+", "-" (also Insert) and the keypad's
  // "+" and "-"; the keypad's digits do nothing.
  const Case cases[] = {{49, 1}, {46, 1},  {50, 2}, {35, 2}, {51, 3}, {34, 3}, {43, 4}, {107, 4},
                        {45, 5}, {109, 5}, {97, 0}, {99, 0}, {52, 0}, {13, 0}, {33, 0}};
  for (const Case& c : cases) EXPECT_EQ(RegrasDiscri::comandoDaTecla(c.tecla), c.comando) << c.tecla;
}

TEST(SameDifferentRules, AnswersAgainstTheExpectation) {
  EXPECT_EQ(RegrasDiscri::julga(RegrasDiscri::Nenhuma, true), Julgamento::Nada);
  EXPECT_EQ(RegrasDiscri::julga(RegrasDiscri::Nenhuma, false), Julgamento::Nada);
  EXPECT_EQ(RegrasDiscri::julga(RegrasDiscri::Igual, true), Julgamento::Certa);
  EXPECT_EQ(RegrasDiscri::julga(RegrasDiscri::Igual, false), Julgamento::Errada);
  EXPECT_EQ(RegrasDiscri::julga(RegrasDiscri::Diferente, true), Julgamento::Errada);
  EXPECT_EQ(RegrasDiscri::julga(RegrasDiscri::Diferente, false), Julgamento::Certa);
}

class SameDifferentForm : public test::FormFixture {
 protected:
  Discri& startDiscri(int itens = 3, const QString& letras = QStringLiteral("T")) {
    lesson::Aula a = test::lessonOf(itens, 2, 1, 1, letras);
    for (int i = 2; i <= itens; ++i) {
      a.Pecas(i, 1).Texto = QStringLiteral("a%1").arg(i);
      a.Pecas(i, 2).Texto = QStringLiteral("b%1").arg(i);
    }
    return start<Discri>(a, QStringLiteral("DISCRIMINA"));
  }
};

TEST_F(SameDifferentForm, RightAnswersAreRewardedWrongOnesOnlyRecorded) {
  recordMarks();
  Discri& f = startDiscri();
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.Lis->count(), 2);
  f.Lis->setCurrentRow(0);
  const int item = f.Item_Atual;
  EXPECT_GE(item, 2);
  // The stimulus items were shuffled at the start: item 2 is some "a" text.
  EXPECT_EQ(f.T[1]->text(), core_.services().Texto_Peca(item, 1));
  EXPECT_TRUE(f.T[1]->text().startsWith(QLatin1Char('a')));
  test::press(f, QStringLiteral("Igual"));  // nothing expected yet: the button is closed
  EXPECT_EQ(answers(), QString());

  state().Recompensas1 = 2;
  EXPECT_EQ(key(f, 50), 0);  // "2": "1 2", different
  EXPECT_EQ(f.Resposta_Esperada, RegrasDiscri::Diferente);
  test::press(f, QStringLiteral("Igual"));
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));
  EXPECT_EQ(state().Recompensas1, 2);           // no punishment took a reward away...
  test::press(f, QStringLiteral("Diferente"));  // ...and the answer is judged once: closed again
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));

  test::press(f, QStringLiteral("B1"));  // "+ : 1", same
  test::press(f, QStringLiteral("Igual"));
  EXPECT_EQ(answers(), QStringLiteral("0,E;0,A;"));
  EXPECT_EQ(state().Recompensas1, 3);
  EXPECT_FALSE(state().Ocupado);
  EXPECT_EQ(f.Resposta_Esperada, RegrasDiscri::Nenhuma);
  // Presses on the closed buttons leave no mark.
  EXPECT_EQ(marks(), QStringLiteral("1|0|2|2|10|20|2|10|21"));
}

TEST_F(SameDifferentForm, CommandsBeforeAnyPairStillExpectAnAnswer) {
  Discri& f = startDiscri(1);
  EXPECT_EQ(f.Lis->count(), 0);
  EXPECT_EQ(f.Item_Atual, 0);
  EXPECT_EQ(key(f, 46), 0);  // Delete: "1 1"
  EXPECT_EQ(f.Resposta_Esperada, RegrasDiscri::Igual);
  EXPECT_TRUE(f.P[1]->pixmap().isNull());
  test::press(f, QStringLiteral("Diferente"));
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));
}

TEST_F(SameDifferentForm, KeysReachTheListOnlyWhenTheFormLeavesThem) {
  Discri& f = startDiscri(4);
  f.show();
  f.Lis->setFocus();
  f.Lis->setListIndexQuietly(0);
  QSignalSpy cliques(f.Lis, &ListaClique::Click);
  // "1" with the list focused is the operator's "1 1", not a search in the list.
  QTest::keyClick(f.Lis, Qt::Key_1);
  EXPECT_EQ(f.Resposta_Esperada, RegrasDiscri::Igual);
  EXPECT_EQ(f.Lis->currentRow(), 0);
  EXPECT_EQ(cliques.count(), 0);
  // Down is left by the form and moves the list, which chooses the next pair.
  QTest::keyClick(f.Lis, Qt::Key_Down);
  EXPECT_EQ(f.Lis->currentRow(), 1);
  EXPECT_EQ(cliques.count(), 1);
  EXPECT_EQ(f.Resposta_Esperada, RegrasDiscri::Nenhuma);
  // While busy the list takes no keys at all.
  state().Ocupado = true;
  QTest::keyClick(f.Lis, Qt::Key_Down);
  EXPECT_EQ(f.Lis->currentRow(), 1);
  state().Ocupado = false;
  // The keypad's "+" is "+ : 1"; Insert is "- : 2".
  QTest::keyClick(f.Lis, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(f.Resposta_Esperada, RegrasDiscri::Igual);
  QTest::keyClick(f.Lis, Qt::Key_Insert);
  EXPECT_EQ(f.Resposta_Esperada, RegrasDiscri::Diferente);
}

TEST_F(SameDifferentForm, OcupadoBlocksAndLimpaClearsThePresentation) {
  Discri& f = startDiscri();
  f.Lis->setCurrentRow(1);
  key(f, 49);
  state().Ocupado = true;
  test::press(f, QStringLiteral("Igual"));
  EXPECT_EQ(key(f, 50), 50);
  EXPECT_EQ(f.Resposta_Esperada, RegrasDiscri::Igual);
  EXPECT_EQ(answers(), QString());
  state().Ocupado = false;
  ASSERT_FALSE(f.T[1]->text().isEmpty());
  f.Limpa->click();
  // What the places no longer show is no longer asked.
  EXPECT_TRUE(f.T[1]->text().isEmpty());
  EXPECT_TRUE(f.T[2]->text().isEmpty());
  EXPECT_EQ(f.Resposta_Esperada, RegrasDiscri::Nenhuma);
}

// With the operator's and the pupil's clicks: the answer buttons are open
// only while a presentation waits for its answer; one answer closes them, and
// Esc empties both places.
TEST_F(SameDifferentForm, TheAnswerButtonsShowWhenAnAnswerIsAsked) {
  Discri& f = startDiscri();
  EXPECT_FALSE(f.Igual->isEnabled());
  EXPECT_FALSE(f.Diferente->isEnabled());
  QTest::mouseClick(f.Lis->viewport(), Qt::LeftButton, {}, f.Lis->visualItemRect(f.Lis->item(0)).center());
  EXPECT_FALSE(f.Igual->isEnabled());  // a pair chosen, nothing presented
  test::clickOn(f.b12);                // "1 2": different
  ASSERT_TRUE(f.Diferente->isEnabled());
  test::clickOn(f.Diferente);
  EXPECT_EQ(answers(), QStringLiteral("0,A;"));
  EXPECT_FALSE(f.Igual->isEnabled());
  EXPECT_FALSE(f.Diferente->isEnabled());
  test::clickOn(f.Igual);
  test::clickOn(f.Diferente);
  EXPECT_EQ(answers(), QStringLiteral("0,A;"));
  test::clickOn(f.B11);  // "1 1": same
  ASSERT_FALSE(f.T[1]->text().isEmpty());
  EXPECT_TRUE(f.Igual->isEnabled());
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_TRUE(f.T[1]->text().isEmpty());
  EXPECT_TRUE(f.T[2]->text().isEmpty());
  EXPECT_TRUE(f.P[1]->pixmap().isNull());
  EXPECT_FALSE(f.Igual->isEnabled());
  EXPECT_EQ(answers(), QStringLiteral("0,A;"));
}

TEST_F(SameDifferentForm, ARestartKeepsTheMembersAndReloadsTheList) {
  Discri& f = startDiscri();
  f.Lis->setCurrentRow(1);
  const int item = f.Item_Atual;
  EXPECT_EQ(key(f, 113), 0);
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(f.Item_Atual, item);
  EXPECT_EQ(f.Lis->count(), 2);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Igual e diferente"));
  EXPECT_EQ(f.findChild<QWidget*>(QStringLiteral("Acerto")), f.ImgAcerto);
}

}  // namespace
}  // namespace tavelo::player
