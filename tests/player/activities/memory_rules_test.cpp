// The memory family's rules without its form: typed answers, the list of
// models, the places' layout, what each variant shows, and the judging.
#include <gtest/gtest.h>

#include <array>

#include "player/activities/memory/regras_memoria.h"

namespace tavelo::player {
namespace {

using R = RegrasMemoria;

// One row of the typed-answer table: the model with its stars, what the pupil typed, and whether
// Confere_Digitado must accept it.
struct Digitado {
  const char* modelo;
  const char* resposta;
  bool certo;
};

class TypedAnswer : public ::testing::TestWithParam<Digitado> {};

TEST_P(TypedAnswer, MatchesTheModelWithItsStars) {
  const Digitado& d = GetParam();
  // Both strings go through fromUtf8 so accented rows such as "ÁGUA" compare as letters, and the
  // row is streamed on failure to show which one broke.
  EXPECT_EQ(R::Confere_Digitado(QString::fromUtf8(d.modelo), QString::fromUtf8(d.resposta)), d.certo)
      << d.modelo << " / " << d.resposta;
}

// Worked case: for "CA*A" against "CA" the prefix "CA" uses both letters, so the suffix "A" finds
// nothing left and the answer is wrong; "CAA" leaves the last "A" for it. In "MAR**" against "MAR
// " the space is the one extra character the two stars need.
INSTANTIATE_TEST_SUITE_P(Table, TypedAnswer,
                         ::testing::Values(
                             // Without a star the answer must hold the model, in any letter case.
                             Digitado{"CASA", "casa", true}, Digitado{"Casa", "uma CASA bonita", true},
                             Digitado{"CASA", "cas", false}, Digitado{"CASA", "", false},
                             Digitado{"", "x", true}, Digitado{"", "", false},
                             // A prefix and a suffix around one star.
                             Digitado{"CA*SA", "casa", true}, Digitado{"CA*SA", "caXYZsa", true},
                             Digitado{"CA*SA", "xcasa", false}, Digitado{"CA*SA", "casas", false},
                             Digitado{"CA*SA", "CASA ", false},
                             // The prefix and the suffix are taken in turn: they may not share a letter.
                             Digitado{"CA*A", "CA", false}, Digitado{"CA*A", "CAA", true},
                             // Two stars at the end need one more character.
                             Digitado{"MAR**", "MAR", false}, Digitado{"MAR**", "marte", true},
                             Digitado{"MAR**", "MAR ", true},
                             // Middle pieces occur in order in what is left.
                             Digitado{"A*B*C", "AxBxC", true}, Digitado{"A*B*C", "ACB", false},
                             Digitado{"*B*", "abc", true}, Digitado{"*B*", "ac", false},
                             Digitado{"*", "", true}, Digitado{"ÁGUA", "água", true}));

// Only the model with adjacent stars asks for the operator; a single star is judged by the rules
// alone.
TEST(MemoryRules, TheOperatorDecidesModelsWithTwoStars) {
  EXPECT_TRUE(R::pedeOperador(QStringLiteral("MAR**")));
  EXPECT_TRUE(R::pedeOperador(QStringLiteral("A**B")));
  EXPECT_FALSE(R::pedeOperador(QStringLiteral("CA*SA")));
}

// The four option texts map to the four fields: the leading number of the first ("3 segundos"
// gives 3, "abc" gives 0), the second upper-cased, "sim" for the third and "1" for the fourth; any
// other text gives false.
TEST(MemoryRules, OptionsOfTheLesson) {
  EXPECT_EQ(R::leOpcoes(QStringLiteral("3 segundos"), QStringLiteral("c"), QStringLiteral("sim"),
                        QStringLiteral("1")),
            (R::Opcoes{3, QStringLiteral("C"), true, true}));
  EXPECT_EQ(R::leOpcoes(QString(), QString(), QString(), QStringLiteral("0")),
            (R::Opcoes{0, QString(), false, false}));
  EXPECT_EQ(R::leOpcoes(QStringLiteral("abc"), QStringLiteral("s"), QString(), QStringLiteral("abc")),
            (R::Opcoes{0, QStringLiteral("S"), false, false}));
}

// The first non-empty argument picks the kind, 1 to 4, and all four empty gives 5.
TEST(MemoryRules, TheListOfModels) {
  EXPECT_EQ(R::tipoLista(QStringLiteral("BOLA.WAV"), QStringLiteral("bola"), QString(), QStringLiteral("x")),
            1);
  EXPECT_EQ(R::tipoLista(QString(), QStringLiteral("bola"), QStringLiteral("b2"), QStringLiteral("x")), 2);
  EXPECT_EQ(R::tipoLista(QString(), QString(), QStringLiteral("b2"), QStringLiteral("x")), 3);
  EXPECT_EQ(R::tipoLista(QString(), QString(), QString(), QStringLiteral("x")), 4);
  EXPECT_EQ(R::tipoLista(QString(), QString(), QString(), QString()), 5);

  // montaLista ends every entry with ";"; tiraModelo returns the first entry and removes it from
  // the string it is given, and on an empty list it returns an empty string.
  QString lista = R::montaLista({QStringLiteral("bola"), QStringLiteral("casa"), QStringLiteral("sol")});
  EXPECT_EQ(lista, QStringLiteral("bola;casa;sol;"));
  EXPECT_EQ(R::tiraModelo(lista), QStringLiteral("bola"));
  EXPECT_EQ(lista, QStringLiteral("casa;sol;"));
  EXPECT_EQ(R::tiraModelo(lista), QStringLiteral("casa"));
  EXPECT_EQ(R::tiraModelo(lista), QStringLiteral("sol"));
  EXPECT_EQ(lista, QString());
  EXPECT_EQ(R::tiraModelo(lista), QString());
}

// PosicaoVetor cuts the extension off the name it is given ("BOLA.WAV" becomes "BOLA") and matches
// fields without letter case, with or without their own extension ("Sol.gif" matches "sol"); the
// position counts from 1 and 0 means not found, an empty list included.
TEST(MemoryRules, PosicaoVetorCutsTheNameAndIgnoresLetterCase) {
  const QStringList campos = {QStringLiteral("casa"), QStringLiteral("bola"), QStringLiteral("Sol.gif")};
  QString nome = QStringLiteral("BOLA.WAV");
  EXPECT_EQ(R::PosicaoVetor(nome, campos), 2);
  EXPECT_EQ(nome, QStringLiteral("BOLA"));
  nome = QStringLiteral("sol");
  EXPECT_EQ(R::PosicaoVetor(nome, campos), 3);
  nome = QStringLiteral("lua");
  EXPECT_EQ(R::PosicaoVetor(nome, campos), 0);
  nome = QString();
  EXPECT_EQ(R::PosicaoVetor(nome, {}), 0);
}

// The expected lefts fit 120 + (i - 1) * 9600 / (n - 1): five places step by 2400, three by 4800
// (120, 4920, 9720), four by 3200 (place 2 at 3320), and one place stays at 120.
TEST(MemoryRules, PlacesSpreadOverTheWidthOfFive) {
  const double cinco[] = {120, 2520, 4920, 7320, 9720};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(R::esquerdaDoLugar(i, 5), cinco[i - 1]);
  EXPECT_EQ(R::esquerdaDoLugar(1, 3), 120);
  EXPECT_EQ(R::esquerdaDoLugar(2, 3), 4920);
  EXPECT_EQ(R::esquerdaDoLugar(3, 3), 9720);
  EXPECT_EQ(R::esquerdaDoLugar(2, 4), 3320);
  EXPECT_EQ(R::esquerdaDoLugar(1, 1), 120);
}

// The cases fit places up to item min(n, 6): that item is the one exchanged with the model and the
// target, and the places one fewer.
TEST(MemoryRules, VariantSixPlacesAndModel) {
  struct Case {
    int n;
    bool aceita;
    int troca, nPecas, alvo;
  };
  // Fewer than 2 items: no place; over 6: five places, the rest left out.
  const Case cases[] = {{0, false, 0, 0, 0}, {1, false, 0, 0, 0}, {2, true, 2, 1, 2},
                        {4, true, 4, 3, 4},  {6, true, 6, 5, 6},  {9, true, 6, 5, 6}};
  for (const Case& c : cases) {
    const R::Variante6 v = R::variante6(c.n);
    EXPECT_EQ(v.aceita, c.aceita) << c.n;
    EXPECT_EQ(v.trocaCom, c.troca) << c.n;
    EXPECT_EQ(v.nPecas, c.nPecas) << c.n;
    EXPECT_EQ(v.itemAlvo, c.alvo) << c.n;
  }
}

// Variant 6 with more items than places and one equal of the model: the
// shuffle puts the equal on any item from 2 to n alike, the item on 6 comes to
// place 1 with the model's exchange, and an equal beyond the places takes a
// place drawn among the free ones. Over every shuffle and draw, each of the
// five places holds it a fifth of the time.
TEST(MemoryRules, VariantSixPutsASingleEqualInEveryPlaceAlike) {
  // Every n here is above six, so there are always five places and an equal can sit beyond them.
  for (int n = 7; n <= 11; ++n) {
    SCOPED_TRACE(n);
    const R::Variante6 v = R::variante6(n);
    ASSERT_EQ(v.nPecas, 5);
    // Indexed by place from 1 to 5; slot 0 is unused.
    std::array<double, 6> chance{};
    // Each value is one outcome of the shuffle, all n - 1 of them equally likely.
    for (int embaralhado = 2; embaralhado <= n; ++embaralhado) {
      // The table as the form has it: the model on item 6, the rest others.
      const int onde = embaralhado == v.trocaCom ? 1 : embaralhado;
      // n items of one part, so only part 1 texts are compared.
      lesson::PieceTable p(n, 1);
      for (int i = 1; i <= n; ++i) p(i, 1).Texto = QStringLiteral("outro %1").arg(i);
      p(v.itemAlvo, 1).Texto = QStringLiteral("MODELO");
      // The equal differs from the model only in letter case, so the lugar assertions fail unless
      // the equality ignores case.
      p(onde, 1).Texto = QStringLiteral("modelo");
      for (int sorteado = 1; sorteado <= 5; ++sorteado) {
        int pedidos = 0;
        // The draw stands for the random choice among the free places; the test hands back each of
        // the five in turn.
        const auto trocas = R::iguaisNosLugares(p, n, v, 1, [&](int livres) {
          ++pedidos;
          EXPECT_EQ(livres, 5);
          return sorteado;
        });
        // Follow the exchanges: if one moves the equal's item, the equal ends on that exchange's
        // destination.
        int lugar = onde;
        for (const auto& [destino, origem] : trocas)
          if (origem == onde) lugar = destino;
        ASSERT_GE(lugar, 1);
        ASSERT_LE(lugar, 5) << "the equal left out of the places";
        // A draw is asked only when the equal lies beyond the item exchanged with the model,
        // outside the places.
        EXPECT_EQ(pedidos, onde > v.trocaCom ? 1 : 0);
        // A draw that is not asked for leaves the outcome the same for each.
        chance[size_t(lugar)] += 1.0 / (n - 1) / 5;
      }
    }
    for (int lugar = 1; lugar <= 5; ++lugar) EXPECT_NEAR(chance[size_t(lugar)], 0.2, 1e-9) << lugar;
  }
}

TEST(MemoryRules, WhatEachVariantAndModeShows) {
  EXPECT_TRUE(R::restaura(3, 8, 5));
  EXPECT_TRUE(R::restaura(1, 8, 8));
  EXPECT_FALSE(R::restaura(1, 8, 5));  // the five of the first start stay
  // Only variants 1, 2, 7, 8 and 9 take their models from the list.
  for (int v : {1, 2, 7, 8, 9}) EXPECT_TRUE(R::usaLista(v)) << v;
  for (int v : {0, 3, 4, 5, 6}) EXPECT_FALSE(R::usaLista(v)) << v;

  EXPECT_TRUE(R::tela(2).okLimpa);
  EXPECT_TRUE(R::tela(4).escondeModelo);
  EXPECT_EQ(R::tela(5).limitaSubModo, 5);
  EXPECT_TRUE(R::tela(5).escondeModelo);
  EXPECT_TRUE(R::tela(6).subModoMinimo);
  EXPECT_EQ(R::tela(6).limitaSubModo, 5);
  EXPECT_EQ(R::tela(1).limitaSubModo, 0);

  // Text with the model is the default, even for a negative variant; 7 shows the model without
  // text and 4, 5 and 10 show none.
  for (int v : {-1, 0, 1, 2, 3, 6, 8, 9}) EXPECT_EQ(R::modelo(v), R::Modelo::ComTexto) << v;
  EXPECT_EQ(R::modelo(7), R::Modelo::SemTexto);
  for (int v : {4, 5, 10}) EXPECT_EQ(R::modelo(v), R::Modelo::Nenhum) << v;

  EXPECT_EQ(R::esconde(3), R::Esconde::TextoDoModelo);
  EXPECT_EQ(R::esconde(4), R::Esconde::Modelo);
  EXPECT_EQ(R::esconde(5), R::Esconde::FigurasDosLugares);
  EXPECT_EQ(R::esconde(6), R::Esconde::NumerosDosLugares);
  EXPECT_EQ(R::esconde(7), R::Esconde::AreaDoModelo);
  // Hiding the whole model area asks for no wait, hiding the model does.
  EXPECT_FALSE(R::espera(R::Esconde::AreaDoModelo));
  EXPECT_TRUE(R::espera(R::Esconde::Modelo));
  EXPECT_EQ(R::esconde(1), R::Esconde::Nada);
  EXPECT_EQ(R::parteDosLugares(2), 2);
  EXPECT_EQ(R::parteDosLugares(5), 1);
}

// Five items of two parts: texts "Item i" / "outro i", values i in part 1 and
// 2 * i in part 2; item 3 carries the "@" mark.
lesson::PieceTable cincoItens() {
  lesson::PieceTable p(5, 2);
  for (int i = 1; i <= 5; ++i) {
    p(i, 1).Texto = QStringLiteral("Item %1").arg(i);
    p(i, 2).Texto = QStringLiteral("outro %1").arg(i);
    // The cast is there because Valor is a 16-bit field; part 1 values stay unset.
    p(i, 2).Valor = static_cast<std::int16_t>(2 * i);
  }
  // The "@" in item 3's option is the mark variant 4 accepts.
  p(3, 1).Opcao = QStringLiteral("x@");
  return p;
}

// One judging case: the arguments of julga, then the expected answer and whether part 2's sound
// plays.
struct Juizo {
  const char* nome;
  int atividade, index, alvo, subModo;
  const char* digitado;
  bool achado;
  R::Resposta resposta;
  bool som;
};

// Lets the test runner print the case's name instead of its raw bytes.
void PrintTo(const Juizo& j, std::ostream* os) { *os << j.nome; }

class MemoryJudging : public ::testing::TestWithParam<Juizo> {};

TEST_P(MemoryJudging, ByVariant) {
  const Juizo& j = GetParam();
  lesson::PieceTable p = cincoItens();
  p(2, 1).Texto = QStringLiteral("CA*SA");
  p(4, 1).Texto = QStringLiteral("MAR**");
  p(5, 1).Texto = QStringLiteral("item 1");  // the same text as item 1 in other letters
  // Item 2 holds "CA*SA" and item 4 holds "MAR**", so alvo 2 and 4 in the table pick a starred
  // model and a model for the operator.
  const R::Julgamento r =
      R::julga(j.atividade, j.index, j.alvo, j.subModo, p, QString::fromUtf8(j.digitado), j.achado);
  EXPECT_EQ(r.resposta, j.resposta);
  EXPECT_EQ(r.somDaParte2, j.som);
}

using Rs = R::Resposta;
// "cabeçasa" is right for "CA*SA" because the star takes "beç"; a typed answer is judged even when
// a place is given; V6 is right with sub mode 1 ("item 1" and "Item 1" differ only in case) and
// wrong with sub mode 2, where items 5 and 1 hold values 10 and 2 in part 2.
INSTANTIATE_TEST_SUITE_P(
    Table, MemoryJudging,
    ::testing::Values(Juizo{"V1Model", 1, 2, 2, 0, "", false, Rs::ProximoPasso, true},
                      Juizo{"V1Other", 1, 3, 2, 0, "", false, Rs::Erro, false},
                      Juizo{"V1NoModel", 1, 3, 0, 0, "", false, Rs::Erro, false},
                      Juizo{"V7Model", 7, 4, 4, 0, "", false, Rs::ProximoPasso, true},
                      Juizo{"V2Typed", 2, 0, 2, 0, "cabeçasa", false, Rs::ProximoPasso, false},
                      Juizo{"V2TypedWrong", 2, 0, 2, 0, "casas", false, Rs::Erro, false},
                      Juizo{"V2TextBoxChecksTheTyped", 2, 3, 2, 0, "casa", false, Rs::ProximoPasso, false},
                      Juizo{"V2Operator", 2, 0, 4, 0, "marte", false, Rs::Operador, false},
                      Juizo{"V2OperatorWrong", 2, 0, 4, 0, "mar", false, Rs::Erro, false},
                      Juizo{"V3SameText", 3, 5, 1, 0, "", false, Rs::Acerto, true},
                      Juizo{"V3Other", 3, 2, 1, 0, "", false, Rs::Erro, false},
                      Juizo{"V4Marked", 4, 3, 0, 0, "", false, Rs::ProximoPasso, false},
                      Juizo{"V4Unmarked", 4, 2, 0, 0, "", false, Rs::Erro, false},
                      Juizo{"V5Explores", 5, 2, 0, 3, "", false, Rs::Explora, false},
                      Juizo{"V6Same", 6, 5, 1, 1, "", false, Rs::Acerto, false},
                      Juizo{"V6ByValueOfTheSubMode", 6, 5, 1, 2, "", false, Rs::Erro, false},
                      Juizo{"V6Found", 6, 5, 1, 1, "", true, Rs::JaAchado, false},
                      Juizo{"V8NotAbove", 8, 2, 3, 0, "", false, Rs::ProximoPasso, true},
                      Juizo{"V8Equal", 8, 3, 3, 0, "", false, Rs::ProximoPasso, true},
                      Juizo{"V8Above", 8, 4, 3, 0, "", false, Rs::Erro, false},
                      Juizo{"V9NotBelow", 9, 4, 3, 0, "", false, Rs::ProximoPasso, true},
                      Juizo{"V9Below", 9, 1, 3, 0, "", false, Rs::Erro, false},
                      Juizo{"OtherVariant", 10, 1, 1, 0, "", false, Rs::Nada, false}),
    [](const ::testing::TestParamInfo<Juizo>& info) { return std::string(info.param.nome); });

TEST(MemoryRules, VariantThreeComparesValuesBeforeTexts) {
  lesson::PieceTable p = cincoItens();
  p(1, 1).Valor = 7;
  p(4, 1).Valor = 7;
  // Items 1 and 4 differ in text but share value 7, and that is enough for a hit.
  EXPECT_EQ(R::julga(3, 4, 1, 0, p, {}, false).resposta, Rs::Acerto);
  // A hit also asks for the clicked place to be disabled.
  EXPECT_TRUE(R::julga(3, 4, 1, 0, p, {}, false).desabilita);
  p(4, 1).Valor = 8;
  // Now the texts match but the values 8 and 7 differ, and the answer is wrong: the values decide
  // before the texts.
  p(4, 1).Texto = p(1, 1).Texto;  // same text, other value: not the same
  EXPECT_EQ(R::julga(3, 4, 1, 0, p, {}, false).resposta, Rs::Erro);
}

TEST(MemoryRules, VariantFivePlaysTheSubModesSoundOrPresents) {
  const lesson::PieceTable p = cincoItens();
  // Sub mode 3 plays part 3's sound, while sub mode 1 plays none (0).
  EXPECT_EQ(R::julga(5, 2, 0, 3, p, {}, false).parteDoSom, 3);
  EXPECT_EQ(R::julga(5, 2, 0, 1, p, {}, false).parteDoSom, 0);
}

TEST(MemoryRules, TheExtraResultIsTheClickedItemsText) {
  const lesson::PieceTable p = cincoItens();
  // The text is part 1 of the clicked item; index 0 or one past the five items gives an empty
  // string.
  EXPECT_EQ(R::resultadoExtra(2, p), QStringLiteral("Item 2"));
  EXPECT_EQ(R::resultadoExtra(0, p), QString());
  EXPECT_EQ(R::resultadoExtra(9, p), QString());
}

}  // namespace
}  // namespace tavelo::player
