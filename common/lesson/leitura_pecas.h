#pragma once
// Reading a lesson's pieces and options: piece (i, j) is part j of item i.
// The text after the first "@" of a field is activity data, not value; a value
// of exactly "." means none; in a piece text "`" stands for "," and "~" for
// ":". No accessor fails on an index outside the table (or a table never
// dimensioned): it gives the empty text or 0, Chave_Peca the key of an empty
// piece, Conta_SubPecas 0.
#include <QString>

#include "common/lesson/estr_peca.h"

namespace tavelo::lesson {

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

}  // namespace tavelo::lesson
