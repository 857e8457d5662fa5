/*
 * Checks the piece-table routines: reading a part's fields with their markers, counting parts,
 * finding the target item, reading lesson options, shuffling items, parts and delimited lists with
 * a seeded random source, and reshaping tables by reversal, swap, resize, join and the authoring
 * copy. Tables are one-based and indexed as (item, part). The helper tables give part (i, j) the
 * text 'i.j' and the value i. The item order can then be read from the first parts' values, and
 * any split of an item's parts shows in its texts. The final tests run the same routines through
 * the player services on the lesson's tables.
 */
#include "player/core/services/pieces.h"

#include <gtest/gtest.h>

#include <set>

#include "common/util/random_source.h"
#include "player/core/services/player_services.h"
#include "services_fixture.h"

namespace tavelo::player {
namespace {

// A table of `itens` items and `partes` parts; part (i, j) carries "i.j" as its
// text and i as its value, so every move is visible.
PieceTable tabela(int itens, int partes) {
  PieceTable t(itens, partes);
  for (int i = 1; i <= itens; ++i) {
    for (int j = 1; j <= partes; ++j) {
      t(i, j).Texto = QStringLiteral("%1.%2").arg(i).arg(j);
      t(i, j).Valor = static_cast<qint16>(i);
    }
  }
  return t;
}

QList<int> ordem(const PieceTable& t) {
  QList<int> o;
  // The order reads only each item's first part; tests that need the other parts check their texts
  // separately.
  for (int i = 1; i <= t.ubound(1); ++i) o << t(i, 1).Valor;
  return o;
}

TEST(PieceAccess, ReadsFieldsWithTheirMarkers) {
  PieceTable t(2, 2);
  // Fields hold markers. Text turns '`' into ',' and '~' into ':' and stops at '@'. Figure, sound
  // and region stop at '@', and a lone '.' means none.
  t(1, 1) = SubPeca{.Texto = "Um` dois~ tres@dado",
                    .Figura = "gato@3",
                    .Som = "miau@x",
                    .Contorno = "1/1&9/1&5/9@alvo",
                    .Animacao = "(a)b-c",
                    .Valor = 7,
                    .Opcao = "op@"};
  // An empty figure falls back to the animation cut at '@', so this part's figure is 'cena'.
  t(1, 2) = SubPeca{.Figura = "", .Som = ".", .Animacao = "cena@mais texto"};
  t(2, 1) = SubPeca{.Figura = ".", .Animacao = ""};
  t(2, 2) = SubPeca{.Figura = "", .Animacao = "."};

  struct Caso {
    const char* descricao;
    QString obtido;
    QString esperado;
  };
  // Chave_Peca joins text, figure, sound and region unmodified with '='; its arguments come in the
  // order item, part, table.
  const Caso casos[] = {
      {"text markers and @", Texto_Peca(t, 1, 1), "Um, dois: tres"},
      {"figure before @", Figura_Peca(t, 1, 1), "gato"},
      {"empty figure takes the animation", Figura_Peca(t, 1, 2), "cena"},
      {"a dot is none", Figura_Peca(t, 2, 1), ""},
      {"second figure is the animation", Figura2_Peca(t, 1, 1), "(a)b-c"},
      {"second figure without animation is the figure", Figura2_Peca(t, 2, 1), ""},
      {"second figure of a dot animation", Figura2_Peca(t, 2, 2), ""},
      {"sound before @", Nome_Som_Peca(t, 1, 1), "miau"},
      {"a dot sound is none", Nome_Som_Peca(t, 1, 2), ""},
      {"region before @", Poligono_Peca(t, 1, 1), "1/1&9/1&5/9"},
      {"option whole", Opcao_Peca(t, 1, 1), "op@"},
      {"key joins four fields whole", Chave_Peca(1, 1, t),
       "Um` dois~ tres@dado=gato@3=miau@x=1/1&9/1&5/9@alvo"},
      {"item 0 gives empty", Texto_Peca(t, 0, 1), ""},
      {"part past the end gives empty", Figura_Peca(t, 1, 3), ""},
      {"item past the end gives empty", Poligono_Peca(t, 3, 1), ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado) << c.descricao;
  EXPECT_EQ(Valor_Peca(t, 1, 1), 7);
  EXPECT_EQ(Valor_Peca(t, 9, 9), 0);
  EXPECT_EQ(Texto_Peca(PieceTable(), 1, 1), "");
}

TEST(PieceAccess, CountsPartsTargetsAndOptions) {
  PieceTable t = tabela(3, 4);
  // Parts marked Nova are not counted: with parts 3 and 4 of item 2 marked, the count is 2.
  EXPECT_EQ(Conta_SubPecas(t, 1), 4);
  t(2, 3).Nova = true;
  t(2, 4).Nova = true;
  EXPECT_EQ(Conta_SubPecas(t, 2), 2);
  // With no option containing '@' the answer is 0. Once items 3 and 2 carry such options, the
  // answer is 2.
  EXPECT_EQ(Peca_Alvo(t), 0);
  t(3, 2).Opcao = "@";
  t(2, 4).Opcao = "x@";
  EXPECT_EQ(Peca_Alvo(t), 2);

  OneBasedArray<OpcaoAula> opcoes(2);
  opcoes(2).CodAulaOpcao = 2610;
  opcoes(2).Texto = "Ir";
  opcoes(2).Figura = "seta@1";
  // The option number comes from CodAulaOpcao, and the second text is the figure whole, with its
  // '@'. Index 3 is past the two options and index 0 is below them, so they give 0 and empty.
  EXPECT_FLOAT_EQ(Numero_Opcao(opcoes, 2), 2610);
  EXPECT_EQ(Texto_Opcao(opcoes, 2), "Ir");
  EXPECT_EQ(Texto2_Opcao(opcoes, 2), "seta@1");
  EXPECT_FLOAT_EQ(Numero_Opcao(opcoes, 3), 0);
  EXPECT_EQ(Texto_Opcao(opcoes, 0), "");
}

TEST(PieceShuffle, KeepsItemsWholeAndTheFixedPartsInPlace) {
  RandomSource r;
  FixedSeed semente(r, 2024);
  PieceTable t = tabela(6, 3);
  // Only items 2 to 5 move: item 1 before the range and item 6 above it stay in place. Every item
  // keeps all its parts together, which the 'i.j' texts confirm.
  Embaralha_Pecas(t, 2, 5, r);
  const QList<int> o = ordem(t);
  EXPECT_EQ(o[0], 1);  // before n
  EXPECT_EQ(o[5], 6);  // above N_Pecas
  EXPECT_EQ(QSet<int>(o.begin() + 1, o.begin() + 5), (QSet<int>{2, 3, 4, 5}));
  for (int i = 1; i <= 6; ++i) {
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(t(i, j).Texto, QStringLiteral("%1.%2").arg(t(i, 1).Valor).arg(j));
  }
  // The same seed gives the same order; over many seeds every order of 2..5 can come.
  PieceTable outra = tabela(6, 3);
  Embaralha_Pecas(outra, 2, 5, r);
  EXPECT_EQ(ordem(outra), o);

  std::set<QList<int>> vistas;
  // Across 600 seeds, four items must reach all 4! = 24 orders, so every ordering is reachable by
  // the shuffle.
  for (quint32 s = 0; s < 600; ++s) {
    FixedSeed cada(r, s);
    PieceTable u = tabela(4, 1);
    Embaralha_Pecas(u, 1, 4, r);
    vistas.insert(ordem(u));
  }
  EXPECT_EQ(vistas.size(), 24u);

  PieceTable um = tabela(3, 1);
  // A range of one item leaves the table unchanged.
  Embaralha_Pecas(um, 1, 1, r);
  EXPECT_EQ(ordem(um), (QList<int>{1, 2, 3}));
}

TEST(PieceShuffle, PartsStopAtTheFirstNewPart) {
  RandomSource r;
  for (quint32 s = 0; s < 50; ++s) {
    FixedSeed semente(r, s);
    PieceTable t = tabela(2, 5);
    // Marking part 3 as Nova limits the shuffle to parts 1 and 2 of item 1. Parts from 3 on, even
    // those past the Nova one, and the other items stay where they are.
    t(1, 3).Nova = true;
    Embaralha_SubPecas(t, 1, 1, r);
    EXPECT_EQ(QSet<QString>({t(1, 1).Texto, t(1, 2).Texto}), (QSet<QString>{"1.1", "1.2"}));
    EXPECT_EQ(t(1, 3).Texto, "1.3");
    EXPECT_EQ(t(1, 5).Texto, "1.5");
    EXPECT_EQ(t(2, 1).Texto, "2.1");
  }
}

TEST(PieceShuffle, ListsKeepTheirFieldsTrimmed) {
  RandomSource r;
  for (quint32 s = 0; s < 30; ++s) {
    FixedSeed semente(r, s);
    // The third argument is the 1-based first field to shuffle: with 1 all fields move, and with 2
    // the first field stays. Fields are trimmed of spaces, and a leading empty field stays empty.
    const QStringList todos = Embaralha_Lista(" a ; b;c ", ";", 1, r).split(';');
    EXPECT_EQ(QSet<QString>(todos.begin(), todos.end()), (QSet<QString>{"a", "b", "c"}));
    const QStringList parcial = Embaralha_Lista(" a ; b;c ", ";", 2, r).split(';');
    ASSERT_EQ(parcial.size(), 3);
    EXPECT_EQ(parcial[0], "a");
    EXPECT_EQ(Embaralha_Lista(";x;y", ";", 2, r).split(';').first(), "");
    // Only spaces are trimmed (a tab stays), and a text without the separator is one field.
    const QStringList comTab = Embaralha_Lista(" a\t; b;c ", ";", 1, r).split(';');
    EXPECT_EQ(QSet<QString>(comTab.begin(), comTab.end()), (QSet<QString>{"a\t", "b", "c"}));
    EXPECT_EQ(Embaralha_Lista(" abc ", "", 1, r), "abc");
  }
}

TEST(PieceTableOps, ReverseSwapResizeJoinAndAuthoringCopy) {
  PieceTable cinco = tabela(5, 2);
  // Reversal runs from the given item to the end. Odd and even counts both reverse fully, and
  // starting from 2 leaves the first item in place.
  Inverte_Pecas(cinco, 1);
  EXPECT_EQ(ordem(cinco), (QList<int>{5, 4, 3, 2, 1}));
  PieceTable quatro = tabela(4, 2);
  Inverte_Pecas(quatro, 1);
  EXPECT_EQ(ordem(quatro), (QList<int>{4, 3, 2, 1}));
  PieceTable parcial = tabela(5, 1);
  Inverte_Pecas(parcial, 2);
  EXPECT_EQ(ordem(parcial), (QList<int>{1, 5, 4, 3, 2}));

  PieceTable t = tabela(3, 2);
  // Index 0 and a swap of an item with itself change nothing. A real swap moves every part, so
  // item 1 now carries '3.2'.
  Troca_Pecas(t, 0, 3);
  Troca_Pecas(t, 2, 2);
  EXPECT_EQ(ordem(t), (QList<int>{1, 2, 3}));
  Troca_Pecas(t, 1, 3);
  EXPECT_EQ(ordem(t), (QList<int>{3, 2, 1}));
  EXPECT_EQ(t(1, 2).Texto, "3.2");

  qint16 nPecas = 0;
  PieceTable maior = tabela(3, 2);
  // Growing from 3 to 5 items sets the count to 5, keeps the existing parts and marks every part
  // of the new items Nova. Shrinking from 7 to 5 drops the last items.
  Redimensiona_Itens(5, maior, nPecas);
  EXPECT_EQ(nPecas, 5);
  EXPECT_EQ(maior.ubound(1), 5);
  EXPECT_EQ(maior(3, 2).Texto, "3.2");
  EXPECT_FALSE(maior(3, 2).Nova);
  EXPECT_TRUE(maior(4, 1).Nova && maior(5, 2).Nova);
  PieceTable menor = tabela(7, 2);
  Redimensiona_Itens(5, menor, nPecas);
  EXPECT_EQ(ordem(menor), (QList<int>{1, 2, 3, 4, 5}));

  PieceTable pecas;
  PieceTable segunda = tabela(5, 2);
  for (int i = 1; i <= 5; ++i) segunda(i, 1).Valor = static_cast<qint16>(10 + i);
  // The joined table holds the first table's items and then the second's, so values 1..5 are
  // followed by 11..15.
  Junta_Tabelas(tabela(5, 2), segunda, pecas);
  EXPECT_EQ(ordem(pecas), (QList<int>{1, 2, 3, 4, 5, 11, 12, 13, 14, 15}));

  PieceTable montagem;
  // From an empty source the authoring table is still sized 7 x 10, with every part Nova.
  Monta_Pecas_Montagem(PieceTable(), montagem, 7, 10);
  EXPECT_EQ(montagem.ubound(1), 7);
  EXPECT_TRUE(montagem(7, 10).Nova);
  // The default table of 21 x 10 does not fit into 7 x 10: what fits is copied.
  Monta_Pecas_Montagem(tabela(21, 10), montagem, 7, 10);
  EXPECT_EQ(montagem(7, 10).Texto, "7.10");
  EXPECT_FALSE(montagem(7, 10).Nova);
}

TEST(CorePieces, WorkOnTheLessonAndTheItemCount) {
  test::TestServices s;
  lesson::Aula& aula = s.ambiente.licao;
  aula.Pecas = tabela(6, 2);
  aula.Pecas(2, 1).Contorno = "1/1&5/1&5/5@x";
  s.nucleo->N_Pecas = 4;
  // Service reads go to the lesson's Pecas; item 7 is past the six items and gives empty.
  EXPECT_EQ(s.servicos.Texto_Peca(3, 2), "3.2");
  EXPECT_EQ(s.servicos.Poligono_Peca(2, 1), "1/1&5/1&5/5");
  EXPECT_EQ(s.servicos.Texto_Peca(7, 1), "");

  // Shuffles cover items 1 to N_Pecas only.
  for (quint32 seed = 0; seed < 20; ++seed) {
    FixedSeed semente(s.servicos.random(), seed);
    aula.Pecas = tabela(6, 2);
    s.servicos.Embaralha_Todas();
    const QList<int> o = ordem(aula.Pecas);
    EXPECT_EQ(o.mid(4), (QList<int>{5, 6}));
  }

  aula.Pecas_Iniciais = tabela(2, 2);
  // The member pointer picks which lesson table to resize, and the core's N_Pecas follows the new
  // size. Restaura_Pecas then makes Pecas match the initial table.
  s.servicos.Redimensiona_Itens(3, &lesson::Aula::Pecas_Iniciais);
  EXPECT_EQ(s.nucleo->N_Pecas, 3);
  EXPECT_EQ(aula.Pecas_Iniciais.ubound(1), 3);
  s.servicos.Restaura_Pecas();
  EXPECT_EQ(aula.Pecas.ubound(1), 3);
  EXPECT_EQ(ordem(aula.Pecas), ordem(aula.Pecas_Iniciais));

  // The joined result is written into the lesson's Pecas.
  s.servicos.Junta_Tabelas(tabela(2, 2), tabela(2, 2));
  EXPECT_EQ(ordem(aula.Pecas), (QList<int>{1, 2, 1, 2}));

  s.servicos.authoringCopy().Linhas_Montagem = 7;
  s.servicos.authoringCopy().Colunas_Montagem = 10;
  // The authoring copy's 7 x 10 size is filled from the lesson's current four items. Part (2, 2)
  // keeps '2.2', while item 5, past the four, is Nova.
  s.servicos.Monta_Pecas_Montagem();
  EXPECT_EQ(s.servicos.authoringCopy().Pecas_Montagem(2, 2).Texto, "2.2");
  EXPECT_TRUE(s.servicos.authoringCopy().Pecas_Montagem(5, 1).Nova);
}

TEST(PieceTableOps, IndicesOutsideTheTableNeverFail) {
  // Called from a click or a timer with a count or an index the table does not
  // have, each routine touches only what the table holds.
  RandomSource r;
  PieceTable t = tabela(3, 2);
  // Outside the table every field is empty, so the key is just the three '=' joining four empty
  // fields.
  EXPECT_EQ(Chave_Peca(4, 1, t), "===");
  EXPECT_EQ(Chave_Peca(1, 3, t), "===");
  EXPECT_EQ(Chave_Peca(1, 1, PieceTable()), "===");
  EXPECT_EQ(Conta_SubPecas(t, 0), 0);
  EXPECT_EQ(Conta_SubPecas(t, 9), 0);
  EXPECT_EQ(Conta_SubPecas(PieceTable(), 1), 0);

  // A count past the table shuffles only the three items that exist.
  Embaralha_Pecas(t, 1, 10, r);  // a count past the table
  const QList<int> embaralhada = ordem(t);
  EXPECT_EQ(QSet<int>(embaralhada.begin(), embaralhada.end()), (QSet<int>{1, 2, 3}));
  Embaralha_SubPecas(t, 7, 1, r);
  t = tabela(3, 2);
  // A start of 0 is taken as 1, so the whole table reverses. The swaps with index 8 or -1 then
  // leave it as it was.
  Inverte_Pecas(t, 0);  // 0 on a table that starts at 1
  EXPECT_EQ(ordem(t), (QList<int>{3, 2, 1}));
  Troca_Pecas(t, 1, 8);
  Troca_Pecas(t, -1, 2);
  EXPECT_EQ(ordem(t), (QList<int>{3, 2, 1}));

  PieceTable junta;
  // A narrower second table gives four items whose missing parts are empty: item 3 has '1.1' in
  // part 1 and nothing in part 3.
  Junta_Tabelas(tabela(2, 3), tabela(2, 1), junta);  // the second table is narrower
  ASSERT_EQ(junta.ubound(1), 4);
  EXPECT_EQ(junta(3, 1).Texto, "1.1");
  EXPECT_EQ(junta(3, 3).Texto, "");
  Junta_Tabelas(tabela(2, 2), PieceTable(), junta);
  EXPECT_EQ(junta(4, 2).Texto, "");
  Inverte_Pecas(junta, 1);
  Embaralha_Pecas(junta, 0, 4, r);
  // On an undimensioned table, reverse, shuffle and swap do nothing and leave it undimensioned.
  PieceTable vazia;
  Inverte_Pecas(vazia, 1);
  Embaralha_Pecas(vazia, 1, 5, r);
  Troca_Pecas(vazia, 1, 2);
  EXPECT_FALSE(vazia.isDimensioned());
}

}  // namespace
}  // namespace tavelo::player
