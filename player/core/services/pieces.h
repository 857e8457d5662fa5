#pragma once
// Piece access, shuffling and the authoring copy. The activity forms never read
// the piece records directly: they ask for a piece's text, figure, sound, value,
// option or region here, and shuffle, reverse, swap, resize or join the piece
// table through these routines. Piece (i, j) is part j of item i.
//
// Contract: no routine fails on an index outside the table (or a table never
// dimensioned): the accessors give the empty text or 0, Chave_Peca the key of
// an empty piece, Conta_SubPecas 0, and the shuffles and table operations
// touch only the items and parts the tables hold. Field markers: the text after the first "@" of a field is
// activity data, not value; a value of exactly "." means none; in a piece text
// "`" stands for "," and "~" for ":". Every shuffle reseeds the random source
// it is given first, so a test that fixes the seed knows the order.
#include <QString>

#include "common/lesson/estr_peca.h"
#include "common/util/random_source.h"

namespace tavelo::player {

using lesson::OneBasedArray;
using lesson::OpcaoAula;
using lesson::PieceTable;
using lesson::SubPeca;

// Accessors of piece (i, j) of a table.
QString Texto_Peca(const PieceTable& pecas, int i, int j);
QString Figura_Peca(const PieceTable& pecas, int i, int j);
QString Figura2_Peca(const PieceTable& pecas, int i, int j);
// The sound name of the piece before lookup ("." and "@..." removed).
QString Nome_Som_Peca(const PieceTable& pecas, int i, int j);
qint16 Valor_Peca(const PieceTable& pecas, int i, int j);
QString Opcao_Peca(const PieceTable& pecas, int i, int j);
QString Poligono_Peca(const PieceTable& pecas, int i, int j);

// Texto, Figura, Som and Contorno of table(i, j), whole, joined by "=".
QString Chave_Peca(int i, int j, const PieceTable& tabela);
// The parts of item i before its first part flagged new (all when none is).
int Conta_SubPecas(const PieceTable& pecas, int i);
// The first item having a part whose option text holds "@"; 0 when none.
qint16 Peca_Alvo(const PieceTable& pecas);

// Options of the lesson; 0 or the empty text for k outside.
float Numero_Opcao(const OneBasedArray<OpcaoAula>& opcoes, int k);
QString Texto_Opcao(const OneBasedArray<OpcaoAula>& opcoes, int k);
QString Texto2_Opcao(const OneBasedArray<OpcaoAula>& opcoes, int k);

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
