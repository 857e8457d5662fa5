#pragma once
// The exercise grid of the calculator lessons (16 rows by 4 columns, the
// column titles in row 0) and its answer key, built from the lesson's pieces.
#include <QString>

namespace tavelo::lesson {
struct Aula;
}

namespace tavelo {
class RandomSource;
}

namespace tavelo::calc {

class CellGrid;
struct EstadoCalc;

inline constexpr int LinhasExercicio = 16;
inline constexpr int ColunasExercicio = 4;

// The Texto or Opcao of piece (i, j); the empty text outside the table.
QString Texto_Celula(const lesson::Aula& aula, int i, int j);
QString Opcao_Celula(const lesson::Aula& aula, int i, int j);

// Grows the piece table to at least rows by cols (new pieces flagged new), so
// that a build may keep each cell's received content beside it.
void garanteTabela(lesson::Aula& aula, int rows, int cols);

// The text without its first and last characters ("<A+B>" gives "A+B").
QString semPontas(const QString& texto);

// Builds the exercise grid (only in modes 1 and 2): running, random codes are
// drawn and kept as the piece text and formula cells are shown empty; in
// authoring a formula shows as "=" and its text. Each formula cell is added to
// the state's formula list. Running without Modificado the received content
// of each cell is first kept in its Opcao; with it the cells are built from
// there. Authoring builds from the piece texts and leaves Opcao alone.
void Monta_Grid(lesson::Aula& aula, CellGrid& grade, EstadoCalc& estado, RandomSource& sorteio);

// Fills the answer key: the pieces' texts (a formula's text shows empty), then
// every formula of the list worked out into its cell.
void Acerta_Gabarito(const lesson::Aula& aula, CellGrid& gabarito, const EstadoCalc& estado);

}  // namespace tavelo::calc
