// The balance's rules: drop zones by mode, pan loads within range, carried
// sizes, the mode-2 layout and the judging of answers.
#include <gtest/gtest.h>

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
  EXPECT_TRUE(RegrasBalanca::valoresValidos(itens));

  std::array<Item, 5> fora = itens;
  fora[2].valor = 5;
  EXPECT_FALSE(RegrasBalanca::valoresValidos(fora));
  fora[2] = Item{false, 9};  // a piece that takes no part is not checked
  EXPECT_TRUE(RegrasBalanca::valoresValidos(fora));
  fora[1].valor = 0;
  EXPECT_FALSE(RegrasBalanca::valoresValidos(fora));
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

}  // namespace
}  // namespace tavelo::player
