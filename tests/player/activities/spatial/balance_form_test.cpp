// The balance's form inside the core: carrying pieces into their zones, the
// pans' loads, mode 2's shared pans, the question of variant 2, its keys, and
// the tray frames that let clicks through to the pieces under them.
#include <QTest>

#include "player/activities/balance/balanca.h"
#include "player/activities/spatial/spatial_fixture.h"

namespace tavelo::player::test {
namespace {

// Four pieces whose zones are the background's quarters: 1 top left, 2 top
// right, 3 bottom left, 4 bottom right.
const char* const kZonas[] = {"", "0/50&50/50&50/100&0/100", "50/50&100/50&100/100&50/100",
                              "0/0&50/0&50/50&0/50", "50/0&100/0&100/50&50/50"};
const char* const kFiguras[] = {"", "bola", "sol", "lua", "carro01"};

lesson::Aula licaoBalanca(int variante, int modo, const std::array<int, 5>& valores = {0, 1, 2, 3, 4},
                          int itens = 5) {
  return aulaDe(itens, 3, variante, modo, QStringLiteral("F"), [&](lesson::PieceTable& p) {
    p(1, 1).Figura = QStringLiteral("campo");
    p(1, 2).Figura = QStringLiteral("prato");
    p(1, 2).Texto = QStringLiteral("2");
    p(1, 2).Som = QStringLiteral("pergunta");
    p(1, 3).Figura = QStringLiteral("marca");
    for (int k = 1; k <= 4; ++k) {
      p(k + 1, 1).Figura = QString::fromUtf8(kFiguras[k]);
      p(k + 1, 1).Contorno = QString::fromUtf8(kZonas[k]);
      p(k + 1, 1).Texto = QString::number(k);
      p(k + 1, 1).Valor = static_cast<std::int16_t>(valores[k]);
    }
    p(2, 2).Texto = QStringLiteral("2");  // pan 1 starts at 2
    if (itens >= 6) {
      p(6, 1).Figura = QStringLiteral("escala");
      p(6, 1).Contorno = QStringLiteral("10/90&30/90&10/80");
    }
  });
}

class BalanceForm : public SpatialFixture {
 protected:
  Balanca& balanca(const lesson::Aula& a) { return start<Balanca>(a, QStringLiteral("BALANCA")); }
  // Picks piece n up and drops it at a lesson point (percent, y from the
  // bottom) with the pupil's mouse: a press on the piece, the pointer over the
  // lesson point, a press there.
  void leva(Balanca& f, int n, double x, double y) {
    press(f, QStringLiteral("C"), n);
    const QPointF alvo(8505 * x / 100, 5505 * (100 - y) / 100);
    moveToTwips(named(f, QStringLiteral("IFundo")), alvo);
    clickAtTwips(named(f, QStringLiteral("IFundo")), alvo);
  }
  static QPointF centroDaZona(int k) {
    const double x[] = {0, 25, 75, 25, 75};
    const double y[] = {0, 75, 75, 25, 25};
    return {x[k], y[k]};
  }
};

TEST_F(BalanceForm, VariantOneCountsOneRightAnswerWhenTheLastPieceLands) {
  Balanca& f = balanca(licaoBalanca(1, 1));
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Balança"));
  EXPECT_EQ(f.Bal[1]->value(), 2);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(f.C[k]->isVisible()) << k;
    EXPECT_TRUE(f.Bal[k]->isVisible()) << k;
    EXPECT_EQ(corDe(f.D[k]), cor(kFiguras[k])) << k;
  }
  EXPECT_EQ(corDe(f.Imar[1]), cor("marca"));
  for (int k = 1; k <= 3; ++k) {
    leva(f, k, centroDaZona(k).x(), centroDaZona(k).y());
    EXPECT_FALSE(f.Arrastando) << k;
    EXPECT_FALSE(f.C[k]->isEnabled()) << k;  // placed for good
    EXPECT_TRUE(answers().isEmpty()) << k;
  }
  EXPECT_EQ(f.Bal[1]->value(), 3);  // 2 and the load 1
  // The piece stayed where it was dropped, centred under the pointer.
  EXPECT_NEAR(twips(f.C[3]->x() + f.C[3]->width() / 2), 240 + 8505 * 0.25, 30);
  // The last piece placed is the lesson's task: one right answer, and the lesson ends.
  leva(f, 4, centroDaZona(4).x(), centroDaZona(4).y());
  EXPECT_EQ(answers(), QStringLiteral("0,A;"));
  EXPECT_TRUE(state().Proxima_Pedida);
  EXPECT_FALSE(f.loaded());
}

// A piece dropped where it does not belong goes back to its tray, in sight:
// it neither stays under the pointer looking placed nor lands at the next
// click; it can be taken again.
TEST_F(BalanceForm, ARefusedDropPutsThePieceBackInItsTray) {
  Balanca& f = balanca(licaoBalanca(1, 1));
  const QRect bandeja = f.C[1]->geometry();
  leva(f, 1, 75, 75);  // zone 2
  EXPECT_FALSE(f.Arrastando);
  EXPECT_FALSE(f.IFundo->isVisible());
  EXPECT_EQ(f.C[1]->geometry(), bandeja);
  EXPECT_TRUE(f.C[1]->isEnabled());
  EXPECT_EQ(f.F[1]->BorderColor, QColor(0, 255, 255));  // its tray frame stays marked
  // The next click on the background drops nothing.
  const QPoint propria = f.IFundo->mapTo(&f, QPoint(pixels(8505 * 0.25), pixels(5505 * 0.25)));
  test::clickAt(f, propria);
  EXPECT_EQ(f.C[1]->geometry(), bandeja);
  EXPECT_FALSE(f.Colocada[1]);
  EXPECT_EQ(f.Bal[1]->value(), 2);
  leva(f, 1, 25, 75);  // its own zone
  EXPECT_TRUE(f.Colocada[1]);
  EXPECT_FALSE(f.C[1]->isEnabled());
  EXPECT_EQ(f.Bal[1]->value(), 3);
}

TEST_F(BalanceForm, ModeTwoStacksEqualValuesOnOnePan) {
  Balanca& f = balanca(licaoBalanca(1, 2, {0, 3, 3, 1, 2}));
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.D[2]->y(), f.D[1]->y() + f.D[1]->height());
  EXPECT_TRUE(f.Bal[3]->isVisible());
  EXPECT_FALSE(f.Bal[4]->isVisible());
  leva(f, 1, 25, 25);  // zone 3: the zone of its value
  leva(f, 2, 25, 25);
  EXPECT_EQ(f.Bal[3]->value(), 1 + 2);
  leva(f, 3, 75, 75);  // value 1: zone 1 only
  EXPECT_FALSE(f.Colocada[3]);
  EXPECT_FALSE(f.Arrastando);
}

TEST_F(BalanceForm, ModeTwoRefusesValuesItHasNoPanFor) {
  Balanca& f = balanca(licaoBalanca(1, 2, {0, 1, 5, 1, 2}));
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(boxesWith(QStringLiteral("BALANCA")), 1);
}

// A lesson that can never be won is refused at its start, the box saying why
// on its second line: a piece whose zone no drop reaches, a weight without a
// pan, a right answer figure without its picture or under the fixed figures.
TEST_F(BalanceForm, ALessonThatCanNeverBeWonIsRefusedSayingWhy) {
  struct Caso {
    const char* nome;
    int variante, modo, itens;
    std::function<void(lesson::Aula&)> muda;
    QString motivo;
  };
  const Caso casos[] = {
      {"AZoneBeyondTheBackground", 1, 1, 5,
       [](lesson::Aula& a) { a.Pecas(4, 1).Contorno = QStringLiteral("110/0&150/0&150/50&110/50"); },
       QStringLiteral("A zona da Peça 3 não cerca nenhum ponto do fundo: a peça nunca é colocada.")},
      {"AValueWithoutAPan", 1, 2, 5, [](lesson::Aula& a) { a.Pecas(3, 1).Valor = 5; },
       QStringLiteral(
           "No modo 2 a Peça 2 tem o valor 5, que não tem prato: os pratos são os dos valores 1 a 4.")},
      {"TheRightFigureWithoutItsFile", 2, 3, 5,
       [](lesson::Aula& a) { a.Pecas(3, 1).Figura = QStringLiteral("sumida"); },
       QStringLiteral(
           "A figura de resposta 2, que o texto da pergunta \"2\" nomeia, fica vazia: o arquivo da "
           "figura da Peça 2 não existe.")},
      {"TheRightFigureUnderAFixedFigure", 2, 1, 6,
       [](lesson::Aula& a) { a.Pecas(6, 1).Contorno = QStringLiteral("111/70&131/70&111/50"); },
       QStringLiteral(
           "A figura de resposta 2, que o texto da pergunta \"2\" nomeia, fica sob as figuras fixas do "
           "item 6, que não deixam clicar nela.")},
  };
  for (const Caso& c : casos) {
    lesson::Aula a = licaoBalanca(c.variante, c.modo, {0, 1, 2, 3, 4}, c.itens);
    c.muda(a);
    boxes_.clear();
    Balanca& f = balanca(a);
    EXPECT_FALSE(f.loaded()) << c.nome;
    EXPECT_EQ(boxesWith(QStringLiteral("A atividade \"BALANCA\" não pôde ser iniciada com esta aula.\n") +
                        c.motivo),
              1)
        << c.nome << ": " << boxes_.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(answers().isEmpty()) << c.nome;
  }
}

// What only looks unwinnable is played to its end: in mode 3 four zones on
// one place each take a piece dropped there (the zones before it taken), and
// the right answer figure half under a fixed figure takes the click on its
// free half, while the covered half takes none.
TEST_F(BalanceForm, OneZoneForAllAndAHalfHiddenAnswerArePlayedToTheEnd) {
  lesson::Aula a = licaoBalanca(2, 3, {0, 1, 2, 3, 4}, 6);
  for (int k = 2; k <= 4; ++k) a.Pecas(k + 1, 1).Contorno = QString::fromUtf8(kZonas[1]);
  a.Pecas(6, 1).Contorno = QStringLiteral("111/70&121/70&111/50");  // over the left part of D(2)
  Balanca& f = balanca(a);
  ASSERT_TRUE(f.loaded()) << boxes_.prompts().join(QLatin1Char('|')).toStdString();
  for (int k = 1; k <= 4; ++k) {
    leva(f, k, 25, 75);
    EXPECT_TRUE(f.Colocada[k]) << k;
  }
  EXPECT_EQ(key(f, 13), 0);
  ASSERT_TRUE(f.Pergunta_Feita);
  clickAtTwips(f.D[2], QPointF(100, 360));  // under the fixed figure
  EXPECT_TRUE(answers().isEmpty());
  EXPECT_TRUE(f.loaded());
  clickAtTwips(f.D[2], QPointF(1200, 360));
  EXPECT_EQ(answers(), QStringLiteral("0,A;"));
  EXPECT_FALSE(f.loaded());
}

TEST_F(BalanceForm, LoadsKeepThePansInRange) {
  lesson::Aula a = licaoBalanca(1, 3);
  a.Pecas(2, 2).Texto = QStringLiteral("9");
  a.Pecas(2, 1).Texto = QStringLiteral("5");
  Balanca& f = balanca(a);
  leva(f, 1, 25, 75);
  EXPECT_EQ(f.Bal[1]->value(), 10);
  // Mode 3: any free zone; a taken one refuses the next piece.
  leva(f, 2, 25, 75);
  EXPECT_FALSE(f.Colocada[2]);
  EXPECT_FALSE(f.Arrastando);
}

TEST_F(BalanceForm, VariantTwoAsksOnceEveryPieceIsPlaced) {
  Balanca& f = balanca(licaoBalanca(2, 1));
  for (int k = 1; k <= 4; ++k) leva(f, k, centroDaZona(k).x(), centroDaZona(k).y());
  EXPECT_TRUE(answers().isEmpty());
  press(f, QStringLiteral("D"), 2);  // before the question: nothing
  EXPECT_TRUE(answers().isEmpty());
  EXPECT_EQ(key(f, 13), 0);  // Enter asks
  EXPECT_TRUE(f.Pergunta_Feita);
  press(f, QStringLiteral("D"), 1);
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));
  press(f, QStringLiteral("D"), 2);
  EXPECT_TRUE(answers().endsWith(QStringLiteral(",A;")));
  // The question answered right is the lesson's task: it ends.
  EXPECT_FALSE(f.loaded());
}

// Variant 2 with the pupil's mouse and Enter: the right answer is rewarded
// once and ends the lesson; the keys and clicks after it record nothing.
TEST_F(BalanceForm, VariantTwoRewardsTheRightAnswerOnce) {
  Balanca& f = balanca(licaoBalanca(2, 1));
  for (int k = 1; k <= 4; ++k) leva(f, k, centroDaZona(k).x(), centroDaZona(k).y());
  ASSERT_TRUE(f.Fim());
  QTest::keyClick(&f, Qt::Key_Return);
  ASSERT_TRUE(f.D[2]->isEnabled());
  test::clickOn(f.D[1]);
  test::clickOn(f.D[2]);
  EXPECT_EQ(answers(), QStringLiteral("0,E;0,A;"));
  for (int vez = 0; vez < 3; ++vez) {
    QTest::keyClick(&f, Qt::Key_Return);
    test::clickOn(f.D[2]);
  }
  EXPECT_EQ(answers(), QStringLiteral("0,E;0,A;"));
  EXPECT_FALSE(f.loaded());
}

TEST_F(BalanceForm, KeysAndABusyForm) {
  Balanca& f = balanca(licaoBalanca(1, 1));
  EXPECT_EQ(key(f, '3'), 0);  // the digits 1 to 7 are swallowed
  EXPECT_EQ(key(f, '8'), '8');
  EXPECT_EQ(key(f, 112), 0);  // F1
  state().Ocupado = true;
  EXPECT_EQ(key(f, 'A'), 0);  // every key while busy
  state().Ocupado = false;
  // Variant 3 would leave the form empty: nothing to do, the lesson is refused.
  Balanca& vazia = balanca(licaoBalanca(3, 1));
  EXPECT_FALSE(vazia.loaded());
  EXPECT_EQ(boxesWith(QStringLiteral("\"BALANCA\" não pôde ser iniciada")), 1);
}

TEST_F(BalanceForm, TrayFramesLetClicksThroughToThePieces) {
  Balanca& f = balanca(licaoBalanca(1, 1, {0, 1, 2, 3, 4}, 6));
  const QPoint meio = f.F[1]->geometry().center();
  QWidget* alvo = f.childAt(meio);
  ASSERT_EQ(alvo, f.C[1]);
  QTest::mousePress(alvo, Qt::LeftButton, {}, alvo->mapFrom(&f, meio));
  EXPECT_TRUE(f.Arrastando);
  EXPECT_EQ(f.Peca_Arrastada, 1);
  // The sixth item's fixed figure takes its rectangle and no clicks.
  ASSERT_GE(f.ImgFixa.size(), 2);
  EXPECT_TRUE(f.ImgFixa[1]->isVisible());
  EXPECT_FALSE(f.ImgFixa[1]->isEnabled());
  EXPECT_NEAR(twips(f.ImgFixa[1]->width()), 8505 * 0.2, 20);
  EXPECT_NEAR(twips(f.ImgFixa[1]->height()), 5505 * 0.1, 20);
}

}  // namespace
}  // namespace tavelo::player::test
