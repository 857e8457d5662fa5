// The composition form run by the core on lessons sent as a hub sends them,
// and the ruler widget over its geometry.
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "player/activities/composition/compor.h"
#include "player/activities/form_fixture.h"
#include "player/activities/ruler/regua.h"
#include "player/activities/shared/geometria.h"
#include "player/forms/panel/ctr.h"

namespace tavelo::player {
namespace {

// The contour of a rectangle: top left (x1, y1), then clockwise, in board percent.
QString retangulo(int x1, int y1, int x3, int y3) {
  return QStringLiteral("%1/%2&%3/%2&%3/%4&%1/%4").arg(x1).arg(y1).arg(x3).arg(y3);
}

// Board percent (y from the bottom) as twips inside the board.
QPointF naTabuleiro(const Compor& f, double x, double y) {
  return QPointF(x / 99 * twipsWidth(f.P[0]), (99 - y) / 99 * twipsHeight(f.P[0]));
}

QRectF emTwips(const QWidget* w) { return QRectF(twipsLeft(w), twipsTop(w), twipsWidth(w), twipsHeight(w)); }

// Rectangles equal to the pixel (15 twips) each coordinate rounds to.
void expectNear(const QRectF& a, const QRectF& b) {
  EXPECT_NEAR(a.left(), b.left(), 15) << "left";
  EXPECT_NEAR(a.top(), b.top(), 15) << "top";
  EXPECT_NEAR(a.width(), b.width(), 15) << "width";
  EXPECT_NEAR(a.height(), b.height(), 15) << "height";
}

class CompositionForm : public test::FormFixture {
 protected:
  void SetUp() override { state().Cfg.Max_Reco = 20; }

  // Item 1 is the board; items 2 onwards each have a region on it, side by
  // side: item k from x = 10 + 15 (k - 2) to that + 10, y from 90 down to 60.
  static lesson::Aula licao(int atividade, int modo, int itens, int partes = 2) {
    lesson::Aula a = test::lessonOf(itens, partes, atividade, modo, QStringLiteral("F"));
    for (int i = 2; i <= itens; ++i) {
      const int x = 10 + 15 * (i - 2);
      a.Pecas(i, 1).Contorno = retangulo(x, 90, x + 10, 60);
      a.Pecas(i, 2).Contorno = retangulo(x, 90, x + 10, 60);
      a.Pecas(i, 1).Texto = QStringLiteral("item %1").arg(i);
    }
    a.Opcoes.redim(7);
    return a;
  }
  Compor& startCompor(const lesson::Aula& a) { return start<Compor>(a, QStringLiteral("COMPOR")); }
  // The answers recorded, without their times: "A;E;..."
  QString judged() { return QString(answers()).remove(QRegularExpression(QStringLiteral("-?\\d+,"))); }
  // The pupil's press on the board at a point in board percent.
  void board(Compor& f, double x, double y) {
    test::clickAtTwips(test::named(f, QStringLiteral("P"), 0), naTabuleiro(f, x, y));
  }
};

TEST_F(CompositionForm, PartsToRegionsPlaceTheSelectedPartInItsSlot) {
  recordMarks();
  Compor& f = startCompor(licao(2, 2, 4));
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Composição"));
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(!f.P[k]->isHidden(), k <= 3) << k;
  EXPECT_TRUE(f.Txt->isHidden());  // option record 1 has no text
  EXPECT_EQ(f.regras.Item_Atual, 0);

  board(f, 30, 75);  // nothing selected: nothing happens
  EXPECT_EQ(judged(), QString());
  test::press(f, QStringLiteral("P"), 2);  // part 2 shows item 3
  EXPECT_EQ(f.regras.Item_Atual, 3);
  EXPECT_EQ(f.P[1]->frameShape(), QFrame::Box);
  EXPECT_EQ(f.P[2]->frameShape(), QFrame::NoFrame);  // the selected part is the one without a border
  board(f, 10, 75);                                  // item 2's region
  EXPECT_EQ(judged(), QStringLiteral("E;"));
  board(f, 30, 75);  // item 3's region
  EXPECT_EQ(judged(), QStringLiteral("E;A;"));
  EXPECT_TRUE(f.P[2]->isHidden());
  EXPECT_TRUE(f.Fundo[2]->isHidden());
  ASSERT_FALSE(f.C[2]->isHidden());
  EXPECT_EQ(Compor::tagOf(f.C[2]), 3);
  expectNear(emTwips(f.C[2]),
             RegrasComposicao::Posiciona_Casa(RegrasComposicao::tabuleiro(), retangulo(25, 90, 35, 60)));
  // The selection remains, but the slot now lies over the region: a click
  // there reaches the slot, which judges nothing in this variant.
  board(f, 30, 75);
  EXPECT_EQ(judged(), QStringLiteral("E;A;"));
  // The start, the presses (10 board or slot, 11 part) and the core's marks of the wrong (20) and right (21)
  // answers.
  EXPECT_EQ(marks(), QStringLiteral("1|0|10|11|10|20|10|21|10"));
  EXPECT_FALSE(state().Ocupado);
}

TEST_F(CompositionForm, SlotsOfTheLessonLieOverTheirRegions) {
  lesson::Aula a = licao(3, 2, 3);
  a.Pecas(2, 1).Contorno = QStringLiteral("10/90&30/90&30/60&10/60");
  Compor& f = startCompor(a);
  ASSERT_TRUE(f.loaded());
  // On the 7680 x 4980 board at (1080, 0).
  expectNear(emTwips(f.C[1]), QRectF(1080 + 776, 453, 1552, 1509));
  EXPECT_EQ(Compor::tagOf(f.C[1]), 2);
  // In item order: item 3's slot first is wrong, item 2's is right and fills part 1.
  test::press(f, QStringLiteral("C"), 2);
  EXPECT_EQ(judged(), QStringLiteral("E;"));
  test::press(f, QStringLiteral("C"), 1);
  EXPECT_EQ(judged(), QStringLiteral("E;A;"));
  EXPECT_TRUE(f.C[1]->isHidden());
  EXPECT_FALSE(f.P[1]->isHidden());
}

TEST_F(CompositionForm, ASlotMovedToTheClickedPointIsCentredThere) {
  // Item 1's parts split the board in halves; item 2 belongs to part 2.
  lesson::Aula a = licao(4, 3, 3);
  a.Pecas(1, 1).Contorno = retangulo(0, 99, 49, 0);
  a.Pecas(1, 2).Contorno = retangulo(50, 99, 99, 0);
  a.Pecas(2, 1).Contorno = QStringLiteral("10/90&30/90&30/60&10/60");
  a.Pecas(2, 1).Valor = 2;
  a.Pecas(3, 1).Valor = 1;
  Compor& f = startCompor(a);
  ASSERT_TRUE(f.loaded());
  board(f, 70, 30);  // no slot chosen yet
  EXPECT_EQ(judged(), QStringLiteral("E;"));
  test::press(f, QStringLiteral("C"), 1);  // item 2's slot
  EXPECT_EQ(f.regras.Item_Atual, 2);
  EXPECT_EQ(f.C[1]->frameShape(), QFrame::Box);
  board(f, 20, 30);  // part 1: not item 2's
  EXPECT_EQ(judged(), QStringLiteral("E;E;"));
  board(f, 70, 30);
  EXPECT_EQ(judged(), QStringLiteral("E;E;A;"));
  const QRectF casa = emTwips(f.C[1]);
  const QPointF clique = naTabuleiro(f, 70, 30) + QPointF(twipsLeft(f.P[0]), twipsTop(f.P[0]));
  EXPECT_NEAR(casa.center().x(), clique.x(), 15);
  EXPECT_NEAR(casa.center().y(), clique.y(), 15);
  EXPECT_NEAR(casa.width(), 1552, 15);
  EXPECT_NEAR(casa.height(), 1509, 15);
  EXPECT_EQ(f.C[1]->frameShape(), QFrame::NoFrame);
  test::press(f, QStringLiteral("C"), 1);  // a done slot only beeps
  EXPECT_EQ(judged(), QStringLiteral("E;E;A;"));
}

TEST_F(CompositionForm, LessonsBeyondTheControlsAreRefused) {
  struct Case {
    int atividade, itens, partes;
    bool carrega;
  };
  const Case cases[] = {{1, 6, 2, true},  {1, 7, 2, false}, {2, 7, 2, true},  {2, 8, 2, false},
                        {5, 8, 2, false}, {6, 6, 7, true},  {6, 7, 2, false}, {6, 2, 8, false}};
  for (const Case& c : cases) {
    const int antes = boxesWith(QStringLiteral("COMPOR"));
    lesson::Aula a = licao(c.atividade, 2, c.itens, c.partes);
    // Each step has its right part: only the controls can refuse these lessons.
    if (c.atividade == 6)
      for (int s = 1; s <= c.itens; ++s) a.Pecas(s, 2).Opcao = QStringLiteral("@");
    Compor& f = startCompor(a);
    EXPECT_EQ(f.loaded(), c.carrega) << c.atividade << " " << c.itens << " " << c.partes;
    EXPECT_EQ(boxesWith(QStringLiteral("COMPOR")) - antes, c.carrega ? 0 : 1)
        << c.atividade << " " << c.itens;
    EXPECT_FALSE(state().Ocupado);
  }
}

TEST_F(CompositionForm, BrowsingCollectsTheItemsInTheirOrder) {
  lesson::Aula a = licao(1, 1, 3);
  a.Opcoes(1).Texto = QStringLiteral("com texto");
  a.Pecas(1, 1).Texto = QStringLiteral("um");
  Compor& f = startCompor(a);
  ASSERT_TRUE(f.loaded());
  EXPECT_FALSE(f.C_Pro->isHidden());
  EXPECT_FALSE(f.Txt->isHidden());
  EXPECT_EQ(f.Txt->toPlainText(), QStringLiteral("um"));
  EXPECT_NEAR(twipsHeight(f.Txt), 405, 15);  // one line
  board(f, 50, 50);                          // item 1 is the first expected
  EXPECT_EQ(judged(), QStringLiteral("A;"));
  EXPECT_EQ(Compor::tagOf(f.P[1]), 1);
  EXPECT_FALSE(f.P[1]->isHidden());
  EXPECT_EQ(f.regras.Item_Atual, 2);  // moved on to the next item
  EXPECT_EQ(key(f, 34), 0);           // Page Down: item 3
  EXPECT_EQ(f.regras.Item_Atual, 3);
  board(f, 50, 50);  // item 2 comes first
  EXPECT_EQ(judged(), QStringLiteral("A;E;"));
  EXPECT_EQ(key(f, 33), 0);  // Page Up: item 2
  EXPECT_EQ(f.Txt->toPlainText(), QStringLiteral("item 2"));
  board(f, 50, 50);
  EXPECT_EQ(judged(), QStringLiteral("A;E;A;"));
  EXPECT_EQ(f.regras.Item_Atual, 3);
  board(f, 50, 50);  // the last item: every item is collected, and the lesson ends
  EXPECT_EQ(judged(), QStringLiteral("A;E;A;A;"));
  EXPECT_EQ(f.regras.quantosFeitos(), 3);
  EXPECT_FALSE(f.loaded());
  EXPECT_TRUE(state().Proxima_Pedida);

  // A text three times the box's width takes three lines.
  f.Ajusta_Txt(QString(400, QLatin1Char('m')));
  EXPECT_NEAR(twipsHeight(f.Txt), 930, 15);
  EXPECT_NEAR(twipsTop(f.Txt), 5020, 15);
}

TEST_F(CompositionForm, ChoosingByValueGivesThePartAsExtraResult) {
  lesson::Aula a = licao(5, 1, 4);
  a.Pecas(3, 1).Valor = 1;
  Compor& f = startCompor(a);
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(state().SubModo, 1);
  test::press(f, QStringLiteral("P"), 1);
  EXPECT_EQ(judged(), QStringLiteral("E;"));
  EXPECT_EQ(key(f, '2'), 0);  // the digit presses part 2 (item 3, value 1)
  EXPECT_EQ(judged(), QStringLiteral("E;A;"));
  EXPECT_EQ(state().Resultado_Extra, QStringLiteral("2"));
  EXPECT_EQ(key(f, '7'), '7');  // no seventh part
  EXPECT_EQ(key(f, '5'), '5');  // a hidden part takes no key
}

// The question is drawn among the numbers the cards show: the cards here
// show 1 and 3 (two of them), never 2.
TEST_F(CompositionForm, ModeThreeDrawsTheSubModeWithinTheBarAndShowsItOnTheLabel) {
  const Ctr& ctr = core_.panel();
  QSet<int> sorteados;
  for (int vez = 0; vez < 16; ++vez) {
    lesson::Aula a = licao(5, 3, 4, 3);
    a.Pecas(2, 1).Valor = 3;
    a.Pecas(3, 1).Valor = 1;
    a.Pecas(4, 1).Valor = 3;
    Compor& f = startCompor(a);
    ASSERT_TRUE(f.loaded());
    EXPECT_EQ(ctr.S_SubModo->maximum(), 3);
    EXPECT_TRUE(state().SubModo == 1 || state().SubModo == 3) << state().SubModo;
    sorteados << state().SubModo;
    EXPECT_EQ(ctr.L_SubModo->text(), QString::number(state().SubModo));
  }
  EXPECT_EQ(sorteados.size(), 2);
}

TEST_F(CompositionForm, BusyFormTakesNoClickAndNoKey) {
  recordMarks();
  lesson::Aula a = licao(5, 1, 3);
  a.Pecas(3, 1).Valor = 1;  // a card of the number asked
  Compor& f = startCompor(a);
  ASSERT_TRUE(f.loaded());
  state().Ocupado = true;
  test::press(f, QStringLiteral("P"), 1);
  test::press(f, QStringLiteral("C"), 1);
  EXPECT_EQ(key(f, '1'), 0);  // swallowed
  EXPECT_EQ(key(f, 13), 0);
  EXPECT_EQ(judged(), QString());
  EXPECT_EQ(marks(), QStringLiteral("1|0"));  // the start only
  state().Ocupado = false;
  // Q, W, E and R choose the ruler keys and mouse act on; the key goes on.
  EXPECT_EQ(key(f, 'E'), 'E');
  EXPECT_EQ(f.regras.Regua_Atual, 3);
}

TEST_F(CompositionForm, StepsOfSuccessiveTriesMoveOnAfterAWrongPart) {
  lesson::Aula a = licao(6, 5, 2, 3);
  for (int s = 1; s <= 2; ++s) {
    a.Pecas(s, 1).Texto = QStringLiteral("passo %1").arg(s);
    a.Pecas(s, 2).Contorno = retangulo(10, 90, 30, 60);
    a.Pecas(s, 3).Contorno = retangulo(50, 90, 70, 60);
  }
  a.Pecas(2, 3).Opcao = QStringLiteral("@");
  Compor& f = startCompor(a);
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.L[1]->text(), QStringLiteral("passo 1"));
  EXPECT_FALSE(f.L[1]->isHidden());
  EXPECT_FALSE(f.P[2]->isHidden());
  EXPECT_TRUE(f.P[3]->isHidden());
  test::press(f, QStringLiteral("P"), 1);  // step 1 has no right part
  EXPECT_EQ(judged(), QStringLiteral("E;"));
  EXPECT_EQ(f.L[1]->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(f.regras.Etapa, 2);
  EXPECT_EQ(f.L[2]->palette().color(QPalette::WindowText), QColor(225, 0, 128));
  // Step 2's part 3 is marked "@": the right try ends the series, and with it the lesson.
  test::press(f, QStringLiteral("P"), 2);
  EXPECT_EQ(judged(), QStringLiteral("E;A;"));
  EXPECT_EQ(f.regras.Etapa, 2);
  EXPECT_TRUE(f.regras.Concluida);
  EXPECT_FALSE(f.loaded());
  EXPECT_TRUE(state().Proxima_Pedida);
}

TEST_F(CompositionForm, TheTablesLastItemCompletesAModeFourCollection) {
  Compor& f = startCompor(licao(1, 4, 3));
  ASSERT_TRUE(f.loaded());
  board(f, 50, 50);  // mode 4 takes any item: item 1 collected
  EXPECT_EQ(judged(), QStringLiteral("A;"));
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.regras.Item_Atual, 2);
  test::press(f, QStringLiteral("C_Pro"));  // item 3, the table's last
  board(f, 50, 50);
  // The reward count was set one below the maximum: this answer ends the lesson.
  EXPECT_FALSE(f.loaded());
  EXPECT_TRUE(state().Proxima_Pedida);
}

TEST_F(CompositionForm, FindingThePlaceHintsItemByItemThenDisablesTheBoard) {
  lesson::Aula a = licao(7, 1, 3);
  a.Pecas(1, 1).Contorno = retangulo(60, 40, 80, 20);
  Compor& f = startCompor(a);
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.regras.Dica, 1);
  board(f, 10, 90);  // a miss: the next item's sound as a hint, nothing judged
  EXPECT_EQ(f.regras.Dica, 2);
  EXPECT_EQ(judged(), QString());
  board(f, 70, 30);
  EXPECT_EQ(judged(), QStringLiteral("A;"));
  board(f, 70, 30);  // the board takes no more clicks
  EXPECT_EQ(judged(), QStringLiteral("A;"));
}

TEST_F(CompositionForm, LessonsOfAnyShapeStartOrAreRefusedWithoutAFault) {
  struct Shape {
    int itens, partes;  // 0 items: a lesson that declares no pieces
  };
  const Shape shapes[] = {{0, 0}, {1, 1}, {3, 1}, {2, 2}};
  for (int atividade = 0; atividade <= 8; ++atividade) {
    for (int modo : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
      for (const Shape& s : shapes) {
        SCOPED_TRACE(::testing::Message() << "variant " << atividade << " mode " << modo << " items "
                                          << s.itens << " parts " << s.partes);
        lesson::Aula a;
        if (s.itens > 0) {
          a = test::lessonOf(s.itens, s.partes, atividade, modo, QStringLiteral("FTS"), QStringLiteral("2"));
          for (int i = 1; i <= s.itens; ++i) {
            a.Pecas(i, 1).Figura = QStringLiteral("nao_existe");
            a.Pecas(i, 1).Contorno = QStringLiteral("0/0&abc&50/50");
          }
        } else {
          a.Modos.redim(1);
          a.Modos(1).CodAtividade = static_cast<std::int16_t>(atividade);
          a.Modos(1).CodModo = static_cast<std::int16_t>(modo);
        }
        a.Opcoes.redim(4);
        a.Opcoes(1).Texto = QStringLiteral("abc");
        a.Opcoes(2).Texto = QStringLiteral("abc");
        a.Opcoes(3).Figura = QStringLiteral("r");
        Compor& f = startCompor(a);
        EXPECT_FALSE(state().Ocupado);
        // Presses on one lesson of each variant (a wrong answer's feedback takes its time).
        if (!f.loaded() || modo != 2 || s.itens != 3) continue;
        board(f, 10, 10);
        if (f.loaded()) test::press(f, QStringLiteral("P"), 1);
        if (f.loaded()) test::press(f, QStringLiteral("C"), 1);
        if (f.loaded()) test::press(f, QStringLiteral("C_Pro"));
        if (f.loaded()) test::press(f, QStringLiteral("L"), 1);
        EXPECT_FALSE(state().Ocupado);
        key(f, 113);  // F2: the lesson again
        EXPECT_FALSE(state().Ocupado);
      }
    }
  }
}

// Ruler pictures written as the lesson names them: <base>VC, <base>HC ...
class CompositionRulers : public CompositionForm {
 protected:
  void SetUp() override {
    CompositionForm::SetUp();
    for (const char* nome : {"reguaVC", "reguaHC", "reguaVD", "reguaHD"}) {
      const bool vertical = QByteArray(nome).contains('V');
      QImage img(vertical ? QSize(40, 200) : QSize(200, 40), QImage::Format_RGB32);
      img.fill(Qt::yellow);
      img.save(pasta_.filePath(QString::fromLatin1(nome) + QStringLiteral(".BMP")), "BMP");
    }
  }
  QString nome(const QString& indice) const { return QDir(pasta_.path()).filePath(indice); }
  // A lesson whose option records 3 to 6 hold these figure names.
  Compor& comReguas(const QStringList& reguas) {
    lesson::Aula a = licao(2, 2, 3);
    for (int k = 0; k < reguas.size(); ++k) a.Opcoes(3 + k).Figura = reguas[k];
    return startCompor(a);
  }
  QTemporaryDir pasta_{QDir::tempPath() + QStringLiteral("/reguasXXXXXX")};
};

TEST_F(CompositionRulers, OptionRecordsNameTheRulersUntilAnEmptyOne) {
  Compor& f = comReguas({nome(QStringLiteral("reguaVC")), QString(), nome(QStringLiteral("reguaHC"))});
  ASSERT_TRUE(f.loaded());
  EXPECT_FALSE(f.Reg[1]->isHidden());
  for (int k = 2; k <= 4; ++k) EXPECT_TRUE(f.Reg[k]->isHidden()) << k;
  EXPECT_EQ(f.Reg[1]->size(), QSize(40, 200));
  EXPECT_FALSE(f.IFundo->isHidden());
  EXPECT_TRUE(f.regras.Reguas_Ativas);
  // The rulers stay above the mouse layer, which lies above the board.
  const QWidgetList filhos = f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  EXPECT_GT(filhos.indexOf(f.Reg[1]), filhos.indexOf(f.IFundo));
  EXPECT_GT(filhos.indexOf(f.IFundo), filhos.indexOf(f.P[0]));
}

TEST_F(CompositionRulers, TheCurrentRulerTurnsMovesAndMeasures) {
  Compor& f = comReguas({nome(QStringLiteral("reguaVC")), nome(QStringLiteral("reguaHD"))});
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.Reg[2]->Orientacao(), QStringLiteral("H"));
  EXPECT_EQ(f.Reg[2]->size(), QSize(200, 40));
  // A right press on the board area turns the current ruler.
  test::clickAtTwips(test::named(f, QStringLiteral("IFundo")), QPointF(3000, 3000), Qt::RightButton);
  EXPECT_EQ(f.Reg[1]->Orientacao(), QStringLiteral("H"));
  EXPECT_EQ(f.Reg[1]->size(), QSize(200, 40));
  test::clickAtTwips(test::named(f, QStringLiteral("IFundo")),
                     QPointF(3000, 3000));  // other buttons do nothing
  EXPECT_EQ(f.Reg[1]->Orientacao(), QStringLiteral("H"));

  // A press on ruler 2 grabs it; it follows the pointer until the next press.
  test::clickAtTwips(test::named(f, QStringLiteral("Reg"), 2), QPointF(300, 150));
  EXPECT_EQ(f.regras.Regua_Atual, 2);
  EXPECT_TRUE(f.regras.Arrastando);
  test::moveToTwips(test::named(f, QStringLiteral("IFundo")), QPointF(4300, 2150));
  EXPECT_EQ(f.Reg[2]->pos(), twipsPoint(4000, 2000));
  test::moveToTwips(test::named(f, QStringLiteral("Reg"), 2), QPointF(600, 450));
  EXPECT_EQ(f.Reg[2]->pos(), twipsPoint(4300, 2300));
  test::clickAtTwips(test::named(f, QStringLiteral("Reg"), 2), QPointF(300, 150));
  EXPECT_FALSE(f.regras.Arrastando);

  // Dragging over the board with the left button measures on the current
  // (descending, horizontal) ruler: the marker fills from the point to its end.
  QWidget* fundo = test::named(f, QStringLiteral("IFundo"));
  QTest::mousePress(f.windowHandle(), Qt::LeftButton, {}, test::twipsIn(fundo, QPointF(4000, 2000)));
  QTest::mouseMove(f.windowHandle(), test::twipsIn(fundo, QPointF(4300 + 1200, 2000)));
  QTest::mouseRelease(f.windowHandle(), Qt::LeftButton, {}, test::twipsIn(fundo, QPointF(4300 + 1200, 2000)));
  const QRect marcador = f.Reg[2]->Medidor->geometry();
  EXPECT_EQ(marcador.left(), pixels(1200));
  EXPECT_EQ(marcador.right() + 1, 200);

  // Enter switches the rulers off: they stay, the board takes clicks again.
  EXPECT_EQ(key(f, 13), 0);
  EXPECT_TRUE(f.IFundo->isHidden());
  EXPECT_FALSE(f.regras.Reguas_Ativas);
  EXPECT_FALSE(f.Reg[2]->isHidden());
  test::clickAtTwips(test::named(f, QStringLiteral("Reg"), 2), QPointF(0, 0));
  EXPECT_FALSE(f.regras.Arrastando);
}

// Four rulers, two of them lying: each inside the board and none over
// another; the parts stay unavailable until Enter puts the rulers away.
TEST_F(CompositionRulers, FourRulersLieApartOnTheBoardUntilEnter) {
  Compor& f = comReguas({nome(QStringLiteral("reguaVC")), nome(QStringLiteral("reguaVD")),
                         nome(QStringLiteral("reguaHC")), nome(QStringLiteral("reguaHD"))});
  ASSERT_TRUE(f.loaded());
  const QRect quadro = f.P[0]->geometry();
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(quadro.contains(f.Reg[k]->geometry())) << k;
    for (int j = 1; j < k; ++j)
      EXPECT_FALSE(f.Reg[j]->geometry().intersects(f.Reg[k]->geometry())) << j << " " << k;
  }
  EXPECT_FALSE(f.P[1]->isEnabled());
  test::press(f, QStringLiteral("Ok"));
  EXPECT_TRUE(f.P[1]->isEnabled());
}

TEST_F(CompositionRulers, AnotherLessonStartsWithRulersAsDesigned) {
  Compor& f = comReguas({nome(QStringLiteral("reguaVC"))});
  test::clickAtTwips(test::named(f, QStringLiteral("IFundo")), QPointF(0, 0), Qt::RightButton);
  ASSERT_EQ(f.Reg[1]->Orientacao(), QStringLiteral("H"));
  Compor& g = comReguas({QStringLiteral("x")});  // a name under two letters: no figure
  ASSERT_EQ(&f, &g);
  ASSERT_TRUE(g.loaded());
  EXPECT_EQ(g.Reg[1]->Orientacao(), QStringLiteral("V"));
  EXPECT_EQ(g.Reg[1]->geometria().Nome_Base(), QString());
  EXPECT_EQ(g.Reg[1]->pos(), twipsPoint(1080, 120));  // its design place, moved onto the board
  EXPECT_EQ(g.Reg[1]->size(), twipsSize(795, 3495));  // its own picture
}

TEST(RulerWidget, ShowsThePictureOfItsIndexAndTheMarker) {
  QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/reguaXXXXXX"));
  QImage img(40, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  const QString arquivo = pasta.filePath(QStringLiteral("r.bmp"));
  img.save(arquivo, "BMP");
  QStringList pedidos;
  Regua r([&](const QString& indice) {
    pedidos << indice;
    return indice.startsWith(QStringLiteral("escala")) ? arquivo : QString();
  });
  EXPECT_EQ(r.size(), twipsSize(795, 3495));
  EXPECT_FALSE(r.IV->isHidden());
  EXPECT_TRUE(r.IH->isHidden());
  r.FiguraIndice(QStringLiteral("escalaVC"));
  EXPECT_EQ(pedidos, QStringList{QStringLiteral("escalaVC")});
  EXPECT_EQ(r.size(), QSize(40, 200));
  EXPECT_EQ(r.IV->geometry(), QRect(0, 0, 40, 200));
  // Half the height on an ascending vertical ruler: the lower half of its left half.
  r.Medida(twips(100));
  EXPECT_EQ(r.Medidor->geometry(), QRect(0, 100, 20, 100));
  r.Posicao(QStringLiteral("h"));
  EXPECT_EQ(pedidos.last(), QStringLiteral("escalaHC"));
  EXPECT_FALSE(r.IH->isHidden());
  EXPECT_TRUE(r.IV->isHidden());
  r.FiguraIndice(QStringLiteral("nadaHD"));  // no file: both images empty
  EXPECT_EQ(r.size(), QSize(0, 0));
  EXPECT_TRUE(r.IV->pixmap().isNull());
  EXPECT_TRUE(r.IH->pixmap().isNull());
}

}  // namespace
}  // namespace tavelo::player
