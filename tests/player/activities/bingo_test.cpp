// The bingo: the pace of the calls, the lessons the card takes, stepping the
// call, the items under a drop and their judging, and the form run by the core
// on a lesson.
#include <gtest/gtest.h>

#include "player/activities/bingo/bingo.h"
#include "player/activities/bingo/regras_bingo.h"
#include "player/activities/form_fixture.h"

namespace tavelo::player {
namespace {

TEST(BingoRules, PaceOfTheCalls) {
  struct Case {
    const char* texto;
    int ms;
  };
  const Case cases[] = {{"0", 1000},       {"", 1000},        {"2.5", 2500},         {"2,5", 2500},
                        {"0,5", 500},      {"abc", 1000},     {"-3", 1000},          {"70", 65535},
                        {"65.535", 65535}, {"65.536", 65535}, {" 3 segundos", 3000}, {"0.0004", 1000}};
  for (const Case& c : cases) EXPECT_EQ(RegrasBingo::intervalo(QString::fromUtf8(c.texto)), c.ms) << c.texto;
}

TEST(BingoRules, TheCardTakesUpToNineteenItems) {
  EXPECT_TRUE(RegrasBingo::aceita(0));
  EXPECT_TRUE(RegrasBingo::aceita(20));
  EXPECT_FALSE(RegrasBingo::aceita(21));
  EXPECT_FALSE(RegrasBingo::aceita(22));
}

TEST(BingoRules, TheCallStepsOverFoundCellsAndStopsWhenAllAreFound) {
  RegrasBingo r;
  r.inicia(4, 3);
  EXPECT_EQ(r.avanca(true), 4);
  EXPECT_EQ(r.avanca(true), 1);
  EXPECT_EQ(r.avanca(false), 4);
  r.marcaAchada(1);
  r.marcaAchada(2);
  EXPECT_EQ(r.avanca(true), 3);
  EXPECT_EQ(r.avanca(false), 4);  // 2 and 1 found: wraps to 4
  r.marcaAchada(3);
  r.marcaAchada(4);
  EXPECT_EQ(r.avanca(true), 4);  // nothing left: the call stays
  EXPECT_EQ(r.avanca(false), 4);
  RegrasBingo vazio;
  vazio.inicia(0, 1);
  EXPECT_EQ(vazio.avanca(true), 1);
  EXPECT_EQ(vazio.avanca(false), 1);
  EXPECT_TRUE(vazio.completa());
}

TEST(BingoRules, ItemsAtAPointAndTheJudgingOfADrop) {
  const QString regioes[] = {QString(),
                             QString(),
                             QStringLiteral("0/0&50/0&50/50&0/50"),       // item 2
                             QStringLiteral("25/25&75/25&75/75&25/75"),   // item 3, overlapping 2
                             QString(),                                   // item 4: no region
                             QStringLiteral("60/60&90/60&90/90&60/90")};  // item 5
  const auto regiao = [&](int i) { return regioes[i]; };
  const auto dentro = [](const QString& t, double x, double y) {
    return Dentro_Poligono(t, static_cast<float>(x), static_cast<float>(y));
  };
  EXPECT_EQ(RegrasBingo::pecasNoPonto(10, 10, 5, regiao, dentro), QStringLiteral("2;"));
  EXPECT_EQ(RegrasBingo::pecasNoPonto(40, 40, 5, regiao, dentro), QStringLiteral("2;3;"));
  EXPECT_EQ(RegrasBingo::pecasNoPonto(95, 5, 5, regiao, dentro), QString());
  EXPECT_EQ(RegrasBingo::pecasNoPonto(70, 70, 4, regiao, dentro), QStringLiteral("3;"));

  RegrasBingo r;
  r.inicia(11, 1);  // the call is item 2
  for (const char* nome : {"a", "b", "a"}) r.acrescentaNome(QString::fromUtf8(nome));
  EXPECT_FALSE(r.confereArea(QString(), QStringLiteral("a")));
  EXPECT_FALSE(r.confereArea(QStringLiteral("12;"), QStringLiteral("a")));  // item 12 is not item 2
  EXPECT_FALSE(r.confereArea(QStringLiteral("3;"), QStringLiteral("a")));
  EXPECT_TRUE(r.confereArea(QStringLiteral("3;2;"), QStringLiteral("a")));
  EXPECT_EQ(r.nomesRestantesTexto(), QStringLiteral("b;a;"));
  EXPECT_FALSE(r.completa());
}

TEST(BingoRules, CardPercentScaledByNinetyNine) {
  EXPECT_DOUBLE_EQ(RegrasBingo::percentX(0, 8508), 0);
  EXPECT_DOUBLE_EQ(RegrasBingo::percentX(8508, 8508), 99);
  EXPECT_DOUBLE_EQ(RegrasBingo::percentY(0, 5508), 99);
  EXPECT_DOUBLE_EQ(RegrasBingo::percentY(5508, 5508), 0);
  EXPECT_TRUE(RegrasBingo::dentroDoCartao(0, 99));
  EXPECT_FALSE(RegrasBingo::dentroDoCartao(-0.1, 50));
  EXPECT_FALSE(RegrasBingo::dentroDoCartao(50, 99.5));
}

// A drop lands on the card's pixels, each at most 99 percent: a region takes
// one only where a pixel lies (the card as the form lays it, 567 x 367 pixels).
TEST(BingoRules, ARegionTakesADropOnlyOnTheCard) {
  struct Case {
    const char* regiao;
    bool recebe;
  };
  const Case cases[] = {
      {"5/55&45/55&45/95&5/95", true},
      {"120/0&150/0&150/50&120/50", false},    // beyond the card
      {"-30/-30&-1/-30&-1/-1&-30/-1", false},  // before it
      {"99/0&100/0&100/50&99/50", true},       // the last column is 99 percent
      {"99.5/0&100/0&100/50&99.5/50", false},  // past it
      {"0/99&50/99&50/100&0/100", true},       // the top row, 99 percent
      {"10/10&40/40&70/70", false},            // no area
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RegrasBingo::regiaoNaCartela(QString::fromUtf8(c.regiao), 8505, 5505), c.recebe) << c.regiao;
}

// What keeps a bingo from being played is named under the refusal's line.
TEST(BingoRules, WhatKeepsTheCardFromBeingPlayedIsNamed) {
  EXPECT_EQ(RegrasBingo::recusaDaAula(1, 20), QString());
  EXPECT_EQ(RegrasBingo::recusaDaAula(2, 5),
            QStringLiteral("O bingo só tem a atividade 1: a atividade 2 não chama nenhuma figura."));
  EXPECT_EQ(RegrasBingo::recusaDaAula(1, 21),
            QStringLiteral("A cartela tem 19 casas, e a aula tem 20 itens para ela (os itens 2 a 21)."));
  RegrasBingo r;
  r.inicia(3, 2);
  for (int k = 1; k <= 3; ++k) r.semRegiao(k);
  EXPECT_EQ(
      r.recusaDaCartela(),
      QStringLiteral(
          "Nenhum dos itens 2 a 4 tem uma região que cerque pontos da cartela: nenhuma figura é chamada."));
  r.inicia(3, 2);
  r.semRegiao(1);
  r.semRegiao(3);
  EXPECT_EQ(r.recusaDaCartela(), QString());
  r.inicia(0, 1);
  EXPECT_TRUE(r.recusaDaCartela().startsWith(QStringLiteral("A aula não tem itens para a cartela")));
}

class BingoForm : public test::FormFixture {
 protected:
  // The card and four card items; items 2 to 4 have a quadrant each, item 5 none.
  Bingo& startBingo(int modo, int atividade = 1, const QString& ritmo = {}, int itens = 5) {
    lesson::Aula a = test::lessonOf(itens, 2, atividade, modo, QStringLiteral("F"));
    const char* regioes[] = {"5/55&45/55&45/95&5/95", "55/55&95/55&95/95&55/95", "5/5&45/5&45/45&5/45"};
    for (int i = 2; i <= itens; ++i) {
      a.Pecas(i, 1).Figura = QStringLiteral("fig%1").arg(i);
      if (i <= 4) a.Pecas(i, 1).Contorno = QString::fromUtf8(regioes[i - 2]);
    }
    a.Opcoes(1).Texto = ritmo;
    return start<Bingo>(a, QStringLiteral("BINGO"));
  }
  // Carries the call and drops it at (px, py) percent of the card.
  void dropAt(Bingo& f, double px, double py) {
    takeCall(f, 20, 20);
    const QPointF alvo(600 + px / 99 * 8508, 120 + (99 - py) / 99 * 5508);
    QWidget* base = test::named(f, QStringLiteral("I_Base"));
    test::moveToTwips(base, alvo);
    test::clickAtTwips(base, alvo);
  }
  // The pupil's press on the call, at a point of it in twips.
  static void takeCall(Bingo& f, double x, double y) {
    test::clickAtTwips(test::named(f, QStringLiteral("C"), 0), QPointF(x, y));
  }
  // The centre of the region of a card cell (item cell + 1).
  static std::pair<double, double> centre(int cell) {
    switch (cell) {
      case 1: return {25, 75};
      case 2: return {75, 75};
      case 3: return {25, 25};
      default: return {75, 25};  // no item's region
    }
  }
};

TEST_F(BingoForm, DropsAreJudgedAndTheFullCardIsOneRightAnswer) {
  recordMarks();
  Bingo& f = startBingo(2);
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.C_Ant->isVisible());
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_EQ(f.regras.nomesRestantesTexto(), QStringLiteral("fig2;fig3;fig4;"));
  const int primeira = f.Figura_Atual();

  const int outra = primeira % 3 + 1;
  dropAt(f, centre(outra).first, centre(outra).second);  // another item's region
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));
  EXPECT_EQ(f.Figura_Atual(), primeira);  // called again
  dropAt(f, 120, 50);                     // off the card
  EXPECT_EQ(answers(), QStringLiteral("0,E;0,E;"));

  dropAt(f, centre(primeira).first, centre(primeira).second);
  EXPECT_EQ(f.C[primeira]->property("Tag").toString(), QStringLiteral("OK"));
  EXPECT_FALSE(f.C[primeira]->isEnabled());
  EXPECT_NE(f.Figura_Atual(), primeira);
  for (int n = 0; n < 3 && !f.regras.completa(); ++n) {
    dropAt(f, centre(f.Figura_Atual()).first, centre(f.Figura_Atual()).second);
  }
  EXPECT_TRUE(f.regras.completa());
  EXPECT_TRUE(answers().endsWith(QStringLiteral("0,E;0,E;0,A;")));
  // The full card is the lesson's task: it ends the lesson (mark 22 twice:
  // the card's, then the stop's).
  EXPECT_TRUE(marks().endsWith(QStringLiteral("|11|10|21|22|22")));
  EXPECT_TRUE(state().Proxima_Pedida);
  EXPECT_FALSE(f.loaded());
}

// The cell without a region can never be found: it is never called, and the
// steps of the call pass over it as over the cells found.
TEST_F(BingoForm, ACellWithoutARegionIsNeverCalled) {
  for (int n = 0; n < 8; ++n) {
    Bingo& f = startBingo(2);
    ASSERT_TRUE(f.loaded());
    EXPECT_NE(f.Figura_Atual(), 4);
    for (int passo = 0; passo < 4; ++passo) {
      EXPECT_EQ(key(f, passo % 2 ? 33 : 34), 0);
      EXPECT_NE(f.Figura_Atual(), 4);
    }
  }
}

TEST_F(BingoForm, ModeTwoKeepsTheCallWhileItsFigureIsCarried) {
  Bingo& f = startBingo(2);
  const int chamada = f.Figura_Atual();
  takeCall(f, 20, 20);
  ASSERT_TRUE(f.Carregando);
  EXPECT_EQ(key(f, 34), 0);
  // The button's own handler: while a figure is carried the carrying surface
  // lies over the button, so no click of the mouse reaches it.
  f.C_Pro->click();
  EXPECT_EQ(f.Figura_Atual(), chamada);
  EXPECT_EQ(key(f, 33), 0);
  EXPECT_EQ(f.Figura_Atual(), chamada);
  // The carried figure is laid on its own region: found, no wrong answer, and no image left behind.
  const auto [px, py] = centre(chamada);
  const QPointF alvo(600 + px / 99 * 8508, 120 + (99 - py) / 99 * 5508);
  test::moveToTwips(test::named(f, QStringLiteral("I_Base")), alvo);
  test::clickAtTwips(test::named(f, QStringLiteral("I_Base")), alvo);
  EXPECT_EQ(answers(), QString());
  EXPECT_EQ(f.C[chamada]->property("Tag").toString(), QStringLiteral("OK"));
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(f.C[k]->isVisible(), k == chamada) << k;
  // Once laid down, the keys step the call again.
  const int seguinte = f.Figura_Atual();
  EXPECT_EQ(key(f, 34), 0);
  EXPECT_NE(f.Figura_Atual(), seguinte);
}

TEST_F(BingoForm, ModeOneCallsByTheTimerExceptWhileCarrying) {
  Bingo& f = startBingo(1, 1, QStringLiteral("2.5"));
  EXPECT_TRUE(f.Timer1->isActive());
  EXPECT_EQ(f.Timer1->interval(), 2500);
  EXPECT_FALSE(f.C_Pro->isVisible());
  EXPECT_EQ(key(f, 34), 34);  // no buttons: Page Down is left alone
  takeCall(f, 5, 5);
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_TRUE(f.I_Base->isVisible());
  test::clickAtTwips(test::named(f, QStringLiteral("I_Base")), QPointF(200, 7000));
  EXPECT_TRUE(f.Timer1->isActive());
}

// A region beyond the card is never called, as one without a region: the
// card is full with the others found.
TEST_F(BingoForm, ARegionBeyondTheCardIsNeverCalledAndTheCardFillsWithoutIt) {
  for (int n = 0; n < 4; ++n) {
    lesson::Aula a = test::lessonOf(4, 2, 1, 2, QStringLiteral("F"));
    const char* regioes[] = {"5/55&45/55&45/95&5/95", "120/0&150/0&150/50&120/50", "5/5&45/5&45/45&5/45"};
    for (int i = 2; i <= 4; ++i) {
      a.Pecas(i, 1).Figura = QStringLiteral("fig%1").arg(i);
      a.Pecas(i, 1).Contorno = QString::fromUtf8(regioes[i - 2]);
    }
    Bingo& f = start<Bingo>(a, QStringLiteral("BINGO"));
    ASSERT_TRUE(f.loaded());
    EXPECT_EQ(f.regras.nomesRestantesTexto(), QStringLiteral("fig2;fig4;"));
    for (int vez = 0; vez < 2; ++vez) {
      ASSERT_NE(f.Figura_Atual(), 2);
      dropAt(f, centre(f.Figura_Atual()).first, centre(f.Figura_Atual()).second);
    }
    EXPECT_TRUE(answers().endsWith(QStringLiteral("0,A;"))) << answers().toStdString();
    EXPECT_FALSE(f.loaded());
  }
}

// A lesson the card cannot play is refused, the box saying why on its second line.
TEST_F(BingoForm, ALessonTheCardCannotPlayIsRefusedSayingWhy) {
  struct Caso {
    const char* nome;
    lesson::Aula aula;
    QString motivo;
  };
  lesson::Aula alem = test::lessonOf(3, 2, 1, 2, QStringLiteral("F"));
  for (int i = 2; i <= 3; ++i) alem.Pecas(i, 1).Contorno = QStringLiteral("110/10&130/10&130/30&110/30");
  const Caso casos[] = {
      {"EveryRegionBeyondTheCard", alem,
       QStringLiteral(
           "Nenhum dos itens 2 a 3 tem uma região que cerque pontos da cartela: nenhuma figura é chamada.")},
      {"VariantTwo", test::lessonOf(3, 2, 2, 2),
       QStringLiteral("O bingo só tem a atividade 1: a atividade 2 não chama nenhuma figura.")},
      {"TwentyOneItems", test::lessonOf(21, 2, 1, 2),
       QStringLiteral("A cartela tem 19 casas, e a aula tem 20 itens para ela (os itens 2 a 21).")},
  };
  for (const Caso& c : casos) {
    boxes_.clear();
    Bingo& f = start<Bingo>(c.aula, QStringLiteral("BINGO"));
    EXPECT_FALSE(f.loaded()) << c.nome;
    EXPECT_EQ(
        boxesWith(QStringLiteral("A atividade \"BINGO\" não pôde ser iniciada com esta aula.\n") + c.motivo),
        1)
        << c.nome << ": " << boxes_.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(answers(), QString()) << c.nome;
  }
}

TEST_F(BingoForm, OtherVariantsDealNothingToCallAndAreRefused) {
  // Every card item has a region; a variant other than 1 calls none of them.
  Bingo& f = startBingo(2, 2, {}, 4);
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(boxesWith(QStringLiteral("\"BINGO\" não pôde ser iniciada")), 1);
  EXPECT_EQ(answers(), QString());
}

TEST_F(BingoForm, OcupadoSwallowsEveryKeyAndBlocksThePress) {
  Bingo& f = startBingo(2);
  state().Ocupado = true;
  EXPECT_EQ(key(f, 65), 0);
  EXPECT_EQ(key(f, 113), 0);
  EXPECT_TRUE(f.loaded());  // F2 did nothing while busy
  takeCall(f, 5, 5);
  EXPECT_FALSE(f.Carregando);
  state().Ocupado = false;
  EXPECT_EQ(key(f, 13), 0);
  EXPECT_EQ(key(f, 65), 65);
  f.Pega_X = 42;
  EXPECT_EQ(key(f, 113), 0);  // a restart loads the same form, its members kept
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(f.Pega_X, 42);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Bingo"));
}

TEST_F(BingoForm, TwentyItemsFillTheCardAndMoreAreRefused) {
  Bingo& f = startBingo(2, 1, {}, 20);
  EXPECT_TRUE(f.loaded());
  for (int itens : {21, 22}) {
    boxes_.clear();
    send(test::lessonOf(itens, 2, 1, 2), QStringLiteral("BINGO"));
    EXPECT_FALSE(f.loaded()) << itens;
    EXPECT_EQ(boxesWith(QStringLiteral("BINGO")), 1) << itens;
    EXPECT_FALSE(state().Ocupado);
  }
}

}  // namespace
}  // namespace tavelo::player
