// The balance's rules: drop zones by mode, pan loads within range, carried
// sizes, the mode-2 layout, the judging of answers, and what keeps a lesson
// from ever being won.
#include <gtest/gtest.h>

#include <functional>

#include "player/activities/balance/regras_balanca.h"

namespace tavelo::player {
namespace {

// Zones 1..4: four quarters of the background; zone 2 and 3 overlap in the middle strip.
const std::array<QString, 5> kZonas{QString(), "0/50&50/50&50/100&0/100", "40/0&100/0&100/100&40/100",
                                    "30/0&60/0&60/50&30/50", "50/0&100/0&100/50&50/50"};

TEST(BalanceRules, ZonesByMode) {
  struct Case {
    int modo, n;
    float x, y;
    int valor;
    int zona;
    std::array<bool, 5> ocupadaAntes;
    int tomada;  // the zone taken by the drop in mode 3 (0 none)
  };
  const std::array<bool, 5> livres{};
  std::array<bool, 5> umTomada{};
  umTomada[1] = true;
  const Case cases[] = {
      {1, 1, 10, 90, 0, 1, livres, 0},                                     // own zone
      {1, 1, 90, 90, 0, 0, livres, 0},                                     // another piece's zone: beeps
      {2, 3, 90, 90, 2, 2, livres, 0},                                     // the zone of its value
      {2, 3, 10, 90, 2, 0, livres, 0},   {2, 3, 10, 90, 7, 0, livres, 0},  // a value without a zone
      {3, 4, 10, 90, 0, 4, livres, 1},    // any free zone, the piece's own pan
      {3, 4, 10, 90, 0, 0, umTomada, 0},  // zone 1 taken
      {3, 2, 45, 25, 0, 2, livres, 2},    // zones 2 and 3 overlap: the first free one
      {5, 2, 45, 25, 0, 2, livres, 2},
  };
  for (const Case& c : cases) {
    std::array<bool, 5> ocupada = c.ocupadaAntes;
    EXPECT_EQ(RegrasBalanca::confereZona(c.modo, c.n, c.x, c.y, kZonas, c.valor, ocupada), c.zona)
        << "mode " << c.modo << " piece " << c.n << " at " << c.x << "," << c.y;
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(ocupada[k], c.ocupadaAntes[k] || k == c.tomada) << "mode " << c.modo << " zone " << k;
  }
}

TEST(BalanceRules, PanLoadsStayWithinTheSlider) {
  struct Case {
    int atual;
    const char* texto;
    int depois;
  };
  const Case cases[] = {{2, "3", 5},  {0, "", 0},    {0, "2.5", 2},   {0, "3.5", 4}, {8, "5", 10},
                        {3, "-7", 0}, {1, "abc", 1}, {0, "1e999", 0}, {4, "1.5", 6}};
  for (const Case& c : cases)
    EXPECT_EQ(RegrasBalanca::carga(c.atual, c.texto), c.depois) << c.atual << "+" << c.texto;
  EXPECT_EQ(RegrasBalanca::cargaInicial("12"), 10);
}

TEST(BalanceRules, CarriedSizesAndFixedFigures) {
  EXPECT_FALSE(RegrasBalanca::tamanhoCarregado(""));
  const auto t = RegrasBalanca::tamanhoCarregado("10/80&30/80&10/60");
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, QSizeF(20, 20));
  EXPECT_EQ(*RegrasBalanca::tamanhoCarregado("30/10&10/15"), QSizeF(20, 10));  // point 3 missing reads 0/0
  const RegrasBalanca::RetanguloFixo r = RegrasBalanca::retanguloFixo("5,5/90&25/90&5/70");
  EXPECT_DOUBLE_EQ(r.x, 5.5);
  EXPECT_DOUBLE_EQ(r.y, 90);
  EXPECT_DOUBLE_EQ(r.largura, 19.5);
  EXPECT_DOUBLE_EQ(r.altura, 20);
}

TEST(BalanceRules, ModeTwoStacksEqualValuesAbovePans) {
  using Item = RegrasBalanca::Item;
  // Pieces 1 and 3 weigh 3, piece 2 weighs 1, piece 4 takes no part.
  const std::array<Item, 5> itens{Item{}, Item{true, 3}, Item{true, 1}, Item{true, 3}, Item{false, 1}};
  const RegrasBalanca::Layout l = RegrasBalanca::constroiBalanca(itens);
  ASSERT_TRUE(l.topoD[1] && l.topoD[3] && l.topoD[2] && l.topoD[4]);
  EXPECT_EQ(*l.topoD[1], 120);
  EXPECT_EQ(*l.topoD[3], 120 + 735);  // straight below piece 1
  EXPECT_EQ(*l.topoBal[3], 120 + 2 * 735);
  EXPECT_EQ(*l.topoMar[3], 120 + 2 * 735 + 375);
  const double grupo2 = 120 + 2 * 735 + 375 + 2 * 375;
  EXPECT_EQ(*l.topoD[2], grupo2);
  EXPECT_EQ(*l.topoD[4], grupo2 + 735);  // without a figure, it still joins its value's group
  EXPECT_EQ(*l.topoBal[1], grupo2 + 2 * 735);
  EXPECT_FALSE(l.topoBal[2]);
  EXPECT_FALSE(l.topoBal[4]);
}

TEST(BalanceRules, AnswersAndVariants) {
  EXPECT_TRUE(RegrasBalanca::respostaCerta("2", 2));
  EXPECT_FALSE(RegrasBalanca::respostaCerta("2", 1));
  EXPECT_TRUE(RegrasBalanca::respostaCerta("13", 1));
  EXPECT_TRUE(RegrasBalanca::respostaCerta("13", 3));
  EXPECT_FALSE(RegrasBalanca::respostaCerta("13", 2));
  EXPECT_FALSE(RegrasBalanca::respostaCerta("", 4));
  EXPECT_TRUE(RegrasBalanca::variante(1));
  EXPECT_TRUE(RegrasBalanca::variante(2));
  EXPECT_FALSE(RegrasBalanca::variante(3));
  EXPECT_FALSE(RegrasBalanca::variante(0));
}

// A lesson of four pieces on the background's quarters, each figure's file
// found, the question naming piece 2; `muda` edits it.
RegrasBalanca::Licao licao(int atividade, int modo, const std::function<void(RegrasBalanca::Licao&)>& muda) {
  RegrasBalanca::Licao l;
  l.atividade = atividade;
  l.modo = modo;
  const char* quartos[] = {"", "0/50&50/50&50/100&0/100", "50/50&100/50&100/100&50/100",
                           "0/0&50/0&50/50&0/50", "50/0&100/0&100/50&50/50"};
  for (int k = 1; k <= 4; ++k) {
    l.itens[k] = {true, k};
    l.comArquivo[k] = true;
    l.zonas[k] = QString::fromUtf8(quartos[k]);
  }
  l.respostas = QStringLiteral("2");
  muda(l);
  return l;
}

// Every way a lesson can start and never be won is named; covered zones,
// pieces without figures and half-hidden answer figures are no such way.
// A zone takes a drop only where the surface has a pixel: the last column
// lies at 99.82 % of the background, the last row at 0.27 %.
TEST(BalanceRules, WhatKeepsALessonFromBeingWonIsNamed) {
  using L = RegrasBalanca::Licao;
  const QString alem = QStringLiteral("110/0&150/0&150/50&110/50");
  const auto semFigura = [](L& l, int k) {
    l.itens[k].participa = false;
    l.comArquivo[k] = false;
  };
  // Over answer figure 2 (twips 9720 to 11055, 1920 to 2655), wholly or its left part.
  const RegrasBalanca::RetanguloFixo sobreD2{111, 70, 20, 20}, metadeDeD2{111, 70, 10, 20};
  struct Case {
    const char* nome;
    int atividade, modo;
    std::function<void(L&)> muda;
    QString recusa;  // empty for a lesson that can be won
  };
  const Case cases[] = {
      {"FourPiecesOnTheirQuarters", 1, 1, [](L&) {}, {}},
      {"AVariantThatAsksNothing", 3, 1, [](L&) {},
       "A balança não tem a atividade 3: escolha a atividade 1 ou 2."},
      {"NoPieceWithAFigure", 1, 1,
       [&](L& l) {
         for (int k = 1; k <= 4; ++k) semFigura(l, k);
       },
       "Nenhuma peça tem figura"},
      {"ModeOneAZoneBeyondTheBackground", 1, 1, [&](L& l) { l.zonas[3] = alem; },
       "A zona da Peça 3 não cerca nenhum ponto do fundo: a peça nunca é colocada."},
      {"ModeOneAZoneWithoutContour", 1, 1, [](L& l) { l.zonas[2].clear(); },
       "A zona da Peça 2 não tem contorno: a peça nunca é colocada."},
      {"ModeOneAZoneWithoutArea", 1, 1, [](L& l) { l.zonas[2] = QStringLiteral("10/10&40/40&70/70"); },
       "A zona da Peça 2 não cerca nenhum ponto do fundo"},
      {"ModeOneAStripOnTheLastColumn",
       1,
       1,
       [](L& l) { l.zonas[2] = QStringLiteral("99.8/50&100/50&100/100&99.8/100"); },
       {}},
      {"ModeOneAStripRightOfTheLastColumn", 1, 1,
       [](L& l) { l.zonas[2] = QStringLiteral("99.9/50&100/50&100/100&99.9/100"); },
       "A zona da Peça 2 não cerca nenhum ponto do fundo"},
      {"ModeOneAStripBelowTheLastRow", 1, 1,
       [](L& l) { l.zonas[3] = QStringLiteral("0/0&50/0&50/0.2&0/0.2"); }, "A zona da Peça 3 não cerca"},
      {"ModeOneAZoneInsideAnother",
       1,
       1,
       [](L& l) { l.zonas[2] = QStringLiteral("10/60&20/60&20/70&10/70"); },
       {}},
      {"ModeOneAPieceWithoutFigureNeedsNoZone",
       1,
       1,
       [&](L& l) {
         semFigura(l, 4);
         l.zonas[4] = alem;
       },
       {}},
      {"ModeThreeOneZoneForAll",
       1,
       3,
       [](L& l) {
         for (int k = 2; k <= 4; ++k) l.zonas[k] = l.zonas[1];
       },
       {}},
      {"ModeThreeAZoneBeyond", 1, 3, [&](L& l) { l.zonas[4] = alem; },
       "No modo 3 cada peça toma uma zona livre: há 4 peças para colocar, e só 3 zonas cercam pontos do "
       "fundo."},
      {"ModeThreeAZoneBeyondForThreePieces",
       1,
       3,
       [&](L& l) {
         l.zonas[4] = alem;
         semFigura(l, 1);
       },
       {}},
      {"ModeFiveOnePieceNoZone", 2, 5,
       [&](L& l) {
         for (int k = 1; k <= 4; ++k) l.zonas[k].clear();
         for (int k = 1; k <= 3; ++k) semFigura(l, k);
         l.respostas = QStringLiteral("4");
       },
       "No modo 5 cada peça toma uma zona livre: há 1 peça para colocar, e nenhuma zona cerca pontos do "
       "fundo."},
      {"ModeTwoAValueWithoutAPan", 1, 2, [](L& l) { l.itens[2].valor = 5; },
       "No modo 2 a Peça 2 tem o valor 5, que não tem prato: os pratos são os dos valores 1 a 4."},
      {"ModeTwoValueZero", 1, 2, [](L& l) { l.itens[1].valor = 0; }, "No modo 2 a Peça 1 tem o valor 0"},
      {"ModeTwoAPieceWithoutFigureIsNotWeighed",
       1,
       2,
       [&](L& l) {
         semFigura(l, 4);
         l.itens[4].valor = 9;
       },
       {}},
      {"ModeTwoTheZoneOfTheValueBeyond", 1, 2,
       [&](L& l) {
         for (int k = 1; k <= 4; ++k) l.itens[k].valor = 2;
         l.zonas[2] = alem;
       },
       "No modo 2 a Peça 1 vai para a zona do seu valor, a da Peça 2, que não cerca nenhum ponto do fundo: a "
       "peça nunca é colocada."},
      {"ModeTwoTheZoneOfTheValueOfAPieceWithoutFigure",
       1,
       2,
       [&](L& l) {
         semFigura(l, 3);
         l.itens[1].valor = 3;
       },
       {}},
      {"TheQuestionNamesAShownFigure", 2, 1, [](L&) {}, {}},
      {"TheQuestionNamesNoFigure", 2, 1, [](L& l) { l.respostas = QStringLiteral("7"); },
       "O texto da pergunta \"7\" não nomeia nenhuma das figuras de resposta mostradas (1, 2, 3 e 4): a "
       "pergunta nunca é respondida."},
      {"TheQuestionNamesAPieceNotShown", 2, 3, [&](L& l) { semFigura(l, 2); },
       "O texto da pergunta \"2\" não nomeia nenhuma das figuras de resposta mostradas (1, 3 e 4)"},
      {"TheQuestionWithoutText", 2, 1, [](L& l) { l.respostas.clear(); }, "A pergunta não tem resposta"},
      {"TheRightFigureWithoutItsFile", 2, 1, [](L& l) { l.comArquivo[2] = false; },
       "A figura de resposta 2, que o texto da pergunta \"2\" nomeia, fica vazia: o arquivo da figura da "
       "Peça "
       "2 não existe."},
      {"OneOfTwoRightFiguresWithoutItsFile",
       2,
       1,
       [](L& l) {
         l.respostas = QStringLiteral("23");
         l.comArquivo[2] = false;
       },
       {}},
      // Mode 2 places piece 4, without a figure, under piece 2 of its value: an empty answer figure.
      {"ModeTwoTheRightFigureOfAPieceWithoutFigure", 2, 2,
       [&](L& l) {
         semFigura(l, 4);
         l.itens[4].valor = 2;
         l.respostas = QStringLiteral("4");
       },
       "A figura de resposta 4, que o texto da pergunta \"4\" nomeia, fica vazia: a Peça 4 não tem figura."},
      {"TheRightFigureUnderAFixedFigure", 2, 1, [&](L& l) { l.fixas = {sobreD2}; },
       "A figura de resposta 2, que o texto da pergunta \"2\" nomeia, fica sob as figuras fixas do item 6, "
       "que "
       "não deixam clicar nela."},
      {"TheRightFigureHalfUnderAFixedFigure", 2, 1, [&](L& l) { l.fixas = {metadeDeD2}; }, {}},
      {"TheRightFigureUnderTwoFixedFigures", 2, 1,
       [&](L& l) {
         l.fixas = {metadeDeD2, {121, 70, 15, 20}};
       },
       "A figura de resposta 2, que o texto da pergunta \"2\" nomeia, fica sob as figuras fixas"},
      {"AFixedFigureOverAnotherAnswer",
       2,
       1,
       [&](L& l) {
         l.fixas = {{111, 37, 20, 20}};
       },
       {}},
  };
  for (const Case& c : cases) {
    const QString recusa = RegrasBalanca::recusa(licao(c.atividade, c.modo, c.muda));
    if (c.recusa.isEmpty()) {
      EXPECT_EQ(recusa, QString()) << c.nome;
    } else {
      EXPECT_TRUE(recusa.startsWith(c.recusa)) << c.nome << ": " << recusa.toStdString();
    }
  }
}

// The lesson read from a piece table: a piece takes part by its figure's name,
// the fixed figures come only in a lesson of six items.
TEST(BalanceRules, TheLessonReadFromItsPieces) {
  lesson::PieceTable p(6, 3);
  p(1, 2).Texto = QStringLiteral("13");
  p(2, 1).Figura = QStringLiteral("bola");
  p(2, 1).Contorno = QStringLiteral("0/0&50/0&50/50");
  p(2, 1).Valor = 3;
  p(3, 1).Figura = QStringLiteral("sumida");
  p(4, 1).Contorno = QStringLiteral("50/50&60/50&60/60");  // a zone without a piece
  p(6, 1).Contorno = QStringLiteral("10/90&30/90&10/80");
  p(6, 2).Contorno = QStringLiteral("5/5&6/5&5/4");
  const auto existe = [](int i, int j) { return i == 2 && j == 1; };
  const RegrasBalanca::Licao l = RegrasBalanca::licaoDe(p, 2, 3, 6, existe);
  EXPECT_EQ(l.atividade, 2);
  EXPECT_EQ(l.modo, 3);
  EXPECT_TRUE(l.itens[1].participa);
  EXPECT_EQ(l.itens[1].valor, 3);
  EXPECT_TRUE(l.comArquivo[1]);
  EXPECT_TRUE(l.itens[2].participa);
  EXPECT_FALSE(l.comArquivo[2]);
  EXPECT_FALSE(l.itens[3].participa);
  EXPECT_EQ(l.zonas[3], QStringLiteral("50/50&60/50&60/60"));
  EXPECT_EQ(l.respostas, QStringLiteral("13"));
  ASSERT_EQ(l.fixas.size(), 3);  // the item's parts, the third empty
  EXPECT_DOUBLE_EQ(l.fixas[0].largura, 20);
  EXPECT_TRUE(RegrasBalanca::licaoDe(p, 2, 3, 5, existe).fixas.isEmpty());
  const RetanguloTwips f = RegrasBalanca::fixaNoForm(l.fixas[0]);
  EXPECT_DOUBLE_EQ(f.esquerda, 240 + 8505 * 0.1);
  EXPECT_DOUBLE_EQ(f.topo, 60 + 5505 * 0.1);
  EXPECT_DOUBLE_EQ(f.largura, 8505 * 0.2);
  EXPECT_DOUBLE_EQ(f.altura, 5505 * 0.1);
}

}  // namespace
}  // namespace tavelo::player
