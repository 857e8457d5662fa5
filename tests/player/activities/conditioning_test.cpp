// The conditioning activity: which item a key stands for, the list lines, the
// judging by mode, and the form run by the core on a lesson.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "player/activities/conditioning/condic.h"
#include "player/activities/conditioning/regras_condicionamento.h"
#include "player/activities/form_fixture.h"

namespace tavelo::player {
namespace {

using Efeito = RegrasCondicionamento::Efeito;

TEST(ConditioningRules, AKeyStandsForTheFirstItemHoldingItsCharacter) {
  const QStringList textos = {QStringLiteral("AB"), QStringLiteral("BC"), QStringLiteral("c,:")};
  struct Case {
    QChar c;
    int item;
  };
  const Case cases[] = {{'A', 1}, {'B', 1}, {'C', 2}, {'c', 3}, {'a', 0}, {',', 3}, {':', 3}, {'Z', 0}};
  for (const Case& c : cases)
    EXPECT_EQ(RegrasCondicionamento::itemDaTecla(c.c, textos), c.item) << int(c.c.unicode());
  EXPECT_EQ(RegrasCondicionamento::itemDaTecla(QChar('A'), {}), 0);
}

TEST(ConditioningRules, JudgingByModeAndExpectedItem) {
  struct Case {
    int modo, esperado, item;
    Efeito efeito;
  };
  const Case cases[] = {
      {1, 0, 2, Efeito::Apresenta}, {1, 3, 2, Efeito::Apresenta}, {1, 0, 0, Efeito::Nada},
      {2, 0, 2, Efeito::Nada},      {2, 2, 2, Efeito::Certo},     {2, 2, 1, Efeito::Errado},
      {2, 2, 0, Efeito::Errado},    {3, 2, 2, Efeito::Nada},      {0, 1, 1, Efeito::Nada},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RegrasCondicionamento::julga(c.modo, c.esperado, c.item), c.efeito)
        << c.modo << " " << c.esperado << " " << c.item;
}

TEST(ConditioningRules, ListLinesTakeTheValueOfTheirField) {
  EXPECT_EQ(RegrasCondicionamento::linhaDaLista(QStringLiteral("A"), QString(), 1), QStringLiteral("A - "));
  EXPECT_EQ(RegrasCondicionamento::linhaDaLista(QStringLiteral("B"), QStringLiteral("x=1; y = dois ;z=3"), 2),
            QStringLiteral("B - dois"));
  EXPECT_EQ(RegrasCondicionamento::linhaDaLista(QStringLiteral("C"), QStringLiteral("x=1"), 4),
            QStringLiteral("C - "));
}

class ConditioningForm : public test::FormFixture {
 protected:
  Condic& startConditioning(int modo) {
    lesson::Aula a = test::lessonOf(3, 1, 1, modo);
    a.Pecas(1, 1).Texto = QStringLiteral("AB");
    a.Pecas(2, 1).Texto = QStringLiteral("BC");
    a.Pecas(3, 1).Texto = QStringLiteral("x`y");  // "`" stands for ","
    return start<Condic>(a, QStringLiteral("CONDICIONA"));
  }
};

TEST_F(ConditioningForm, ModeTwoJudgesOneKeyPerPresentedItem) {
  recordMarks();
  Condic& f = startConditioning(2);
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.Controles->isHidden());
  ASSERT_EQ(f.Lis->count(), 3);
  EXPECT_EQ(f.Lis->item(2)->text(), QStringLiteral("x,y - "));
  EXPECT_EQ(f.Entrada->y(), pixels(10000));

  QTest::keyClicks(test::named(f, QStringLiteral("Entrada")),
                   QStringLiteral("A"));  // nothing presented yet: only the mark
  EXPECT_EQ(answers(), QString());
  f.Lis->setCurrentRow(1);  // the operator presents item 2
  EXPECT_EQ(f.esperado, 2);
  QTest::keyClicks(test::named(f, QStringLiteral("Entrada")), QStringLiteral("A"));  // item 1's key
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));
  EXPECT_EQ(f.esperado, 0);
  QTest::keyClicks(test::named(f, QStringLiteral("Entrada")),
                   QStringLiteral("C"));  // nothing expected any more
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));

  f.Lis->setCurrentRow(2);
  QTest::keyClicks(test::named(f, QStringLiteral("Entrada")), QStringLiteral(","));
  EXPECT_EQ(answers(), QStringLiteral("0,E;0,A;"));
  // The right answer restarted the activity: the same form, loaded afresh.
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(f.esperado, 0);
  EXPECT_EQ(marks(), QStringLiteral("1|0|10|2|10|20|10|2|10|21|1|0"));
}

TEST_F(ConditioningForm, ModeOneShowsAndClearsWithoutJudging) {
  Condic& f = startConditioning(1);
  EXPECT_TRUE(f.Controles->isHidden());
  QTest::keyClicks(test::named(f, QStringLiteral("Entrada")), QStringLiteral("B"));
  QTest::keyClicks(test::named(f, QStringLiteral("Entrada")), QStringLiteral("q"));
  EXPECT_EQ(answers(), QString());
  EXPECT_FALSE(state().Ocupado);
  EXPECT_TRUE(f.P->pixmap().isNull());
}

TEST_F(ConditioningForm, ModeOneKeepsTheFigureUntilTheNextKeyWhenNoSoundPlays) {
  QTemporaryDir figuras(QDir::tempPath() +
                        QStringLiteral("/figurasXXXXXX"));  // no "-": the lookup cuts there
  ASSERT_TRUE(figuras.isValid());
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::red);
  const QString arquivo = figuras.filePath(QStringLiteral("letra.png"));
  ASSERT_TRUE(img.save(arquivo));
  lesson::Aula a = test::lessonOf(2, 1, 1, 1, QStringLiteral("FS"));
  a.Pecas(1, 1).Texto = QStringLiteral("AB");
  a.Pecas(1, 1).Figura = arquivo;
  a.Pecas(1, 1).Som = QStringLiteral("letra.wav");
  a.Pecas(2, 1).Texto = QStringLiteral("C");
  Condic& f = start<Condic>(a, QStringLiteral("CONDICIONA"));
  state().Placa_Som = false;  // a machine without sound output
  QTest::keyClicks(test::named(f, QStringLiteral("Entrada")), QStringLiteral("A"));
  EXPECT_FALSE(state().Ocupado);
  EXPECT_FALSE(f.P->pixmap().isNull());
  QTest::keyClicks(test::named(f, QStringLiteral("Entrada")),
                   QStringLiteral("q"));  // the next key, standing for nothing
  EXPECT_TRUE(f.P->pixmap().isNull());
  EXPECT_EQ(answers(), QString());
}

TEST_F(ConditioningForm, OcupadoBlocksAndAReloadKeepsTheExpectedItem) {
  Condic& f = startConditioning(2);
  f.Lis->setCurrentRow(0);
  ASSERT_EQ(f.esperado, 1);
  state().Ocupado = true;
  QTest::keyClicks(test::named(f, QStringLiteral("Entrada")), QStringLiteral("A"));
  EXPECT_EQ(answers(), QString());
  state().Ocupado = false;

  Condic* antes = &f;
  EXPECT_EQ(key(f, 113), 0);  // F2 restarts: the same instance, loaded again
  EXPECT_EQ(antes, &form<Condic>(QStringLiteral("CONDICIONA")));
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(f.Lis->count(), 3);  // the list is filled once, not piled up
  EXPECT_EQ(f.esperado, 1);      // still waiting for item 1's key
  QTest::keyClicks(test::named(f, QStringLiteral("Entrada")), QStringLiteral("A"));
  EXPECT_EQ(answers(), QStringLiteral("0,A;"));
}

// Mode 2, the operator presents an item whose figure is missing after one
// whose figure shows: the place is left empty, not showing the item before,
// and the key of the item presented is right.
TEST_F(ConditioningForm, AMissingFigureLeavesThePlaceEmptyNotTheItemBefore) {
  QTemporaryDir figuras(QDir::tempPath() + QStringLiteral("/figurasXXXXXX"));
  ASSERT_TRUE(figuras.isValid());
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::red);
  const QString bola = figuras.filePath(QStringLiteral("bola.png"));
  ASSERT_TRUE(img.save(bola));
  lesson::Aula a = test::lessonOf(2, 1, 1, 2, QStringLiteral("F"));
  a.Pecas(1, 1).Texto = QStringLiteral("B");
  a.Pecas(1, 1).Figura = bola;
  a.Pecas(2, 1).Texto = QStringLiteral("C");
  a.Pecas(2, 1).Figura = figuras.filePath(QStringLiteral("casa.png"));  // not on this machine
  Condic& f = start<Condic>(a, QStringLiteral("CONDICIONA"));
  const auto escolhe = [&](int linha) {
    QTest::mouseClick(f.Lis->viewport(), Qt::LeftButton, {},
                      f.Lis->visualItemRect(f.Lis->item(linha)).center());
  };
  escolhe(0);
  ASSERT_FALSE(f.P->pixmap().isNull());
  escolhe(1);
  EXPECT_EQ(f.esperado, 2);
  EXPECT_TRUE(f.P->pixmap().isNull()) << "the ball of the item before is still shown";
  QTest::keyClick(f.Entrada, 'C');
  EXPECT_EQ(answers(), QStringLiteral("0,A;"));
}

TEST_F(ConditioningForm, IsNotTopmostAndItsKeysReachTheList) {
  Condic& f = startConditioning(2);
  EXPECT_FALSE(f.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Condicionamento"));
  f.Entrada->setFocus();
  EXPECT_EQ(key(f, 40), 40);  // Down gives the list the focus, the key goes on
  EXPECT_EQ(key(f, 13), 13);
  int semTecla = 200;  // a code no key gives reaches only the handler itself
  f.Form_KeyDown(semTecla);
  EXPECT_EQ(semTecla, 200);
}

}  // namespace
}  // namespace tavelo::player
