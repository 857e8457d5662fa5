#pragma once
// The piece services on the lesson being played: the same routines as
// pieces.h, on the program's lesson (lesson::EstrPeca) and the core state (the
// item count N_Pecas; media resolved with the figure folder Dir_Fig, the sound
// folder Dir_Som, the extra folders Path_Figs and the programs folder Dir_Exe).
#include <QString>

#include "common/lesson/estr_peca.h"

namespace tavelo::player {

// Accessors of piece (i, j) of the lesson (empty text or 0 outside the table).
QString Texto_Peca(int i, int j);
QString Figura_Peca(int i, int j);
QString Figura2_Peca(int i, int j);
qint16 Valor_Peca(int i, int j);
QString Opcao_Peca(int i, int j);
QString Poligono_Peca(int i, int j);
int Conta_SubPecas(int i);
qint16 Peca_Alvo();
float Numero_Opcao(int k);
QString Texto_Opcao(int k);
QString Texto2_Opcao(int k);

// Shuffles and table operations on the lesson's pieces.
void Embaralha_Pecas(int n);
void Embaralha_Todas();
void Embaralha_SubPecas(int i, int n);
void Inverte_Pecas(int n);
void Troca_Pecas(int a, int b);
// Resizes the table to n items; N_Pecas becomes n (also for a table that is not the lesson's).
void Redimensiona_Itens(int n, lesson::PieceTable& tabela);
// The lesson's pieces become the items of tabela1 followed by those of tabela2.
void Junta_Tabelas(const lesson::PieceTable& tabela1, const lesson::PieceTable& tabela2);

// The authoring working copy of the piece table, kept for the program's
// lifetime; the authoring form sets its dimensions before it is built.
struct Montagem {
  lesson::PieceTable Pecas_Montagem;
  qint16 Linhas_Montagem = 0;
  qint16 Colunas_Montagem = 0;
};
Montagem& montagem();
// Rebuilds the working copy from the lesson's pieces.
void Monta_Pecas_Montagem();

// The file of a figure name, or the empty text.
QString Caminho_Figura_Nucleo(const QString& nome);
// The file of piece (i, j)'s figure, or the empty text.
QString Caminho_Figura_Peca(int i, int j);
// The file of piece (i, j)'s sound, or the empty text.
QString Som_Peca(int i, int j);

// The presentation letters of the applied mode: "T" texts, "S" sounds, "F" figures.
bool Opcao_Texto_Modo();
bool Opcao_Som_Modo();
bool Opcao_Figura_Modo();

}  // namespace tavelo::player
