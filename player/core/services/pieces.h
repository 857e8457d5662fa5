#pragma once
// Piece access, shuffling and the authoring copy. The activity forms never read
// the piece records directly: they ask for a piece's text, figure, sound, value,
// option or region (common/lesson/leitura_pecas.h, named here too), and
// shuffle, reverse, swap, resize or join the piece table through these
// routines. Piece (i, j) is part j of item i.
//
// Contract: the shuffles and table operations touch only the items and parts
// the tables hold. Every shuffle reseeds the random source it is given first,
// so a test that fixes the seed knows the order.
#include <QString>

#include "common/lesson/estr_peca.h"
#include "common/lesson/leitura_pecas.h"
#include "common/util/random_source.h"

namespace tavelo::player {

using lesson::OneBasedArray;
using lesson::OpcaoAula;
using lesson::PieceTable;
using lesson::SubPeca;

// The read-only accessors live with the lesson data, where the activities'
// rules read the tables they are given (the played lesson or an editor's copy).
using lesson::Chave_Peca;
using lesson::Conta_SubPecas;
using lesson::Figura2_Peca;
using lesson::Figura_Peca;
using lesson::Nome_Som_Peca;
using lesson::Numero_Opcao;
using lesson::Opcao_Peca;
using lesson::Peca_Alvo;
using lesson::Poligono_Peca;
using lesson::Texto2_Opcao;
using lesson::Texto_Opcao;
using lesson::Texto_Peca;
using lesson::Valor_Peca;

// Shuffles items n to nPecas, each item keeping all its parts together.
void Embaralha_Pecas(PieceTable& pecas, int n, int nPecas, RandomSource& aleatorio);
// Shuffles parts n to Conta_SubPecas(i) of item i.
void Embaralha_SubPecas(PieceTable& pecas, int i, int n, RandomSource& aleatorio);
// The list with fields n to the last in random order; every field trimmed.
QString Embaralha_Lista(const QString& lista, const QString& separador, int n, RandomSource& aleatorio);
// Reverses items n to the table's upper bound.
void Inverte_Pecas(PieceTable& pecas, int n);
// Exchanges items a and b (nothing when a = b or either is 0).
void Troca_Pecas(PieceTable& pecas, int a, int b);
// Resizes the table to items 1..n (n >= 1), keeping contents; added parts are
// flagged new. nPecas becomes n.
void Redimensiona_Itens(int n, PieceTable& tabela, qint16& nPecas);
// pecas = the items of tabela1 followed by those of tabela2 (the two must have
// the same number of items, tabela2 at least as many parts).
void Junta_Tabelas(const PieceTable& tabela1, const PieceTable& tabela2, PieceTable& pecas);
// The authoring working copy: linhas x colunas, every part new, then every part
// of pecas that fits copied into place (parts beyond the copy's size are left
// out). Nothing is copied from a table never dimensioned.
void Monta_Pecas_Montagem(const PieceTable& pecas, PieceTable& montagem, int linhas, int colunas);

}  // namespace tavelo::player
