#pragma once
// The worksheet: a sheet of 20 rows (the column titles in row 0) by ten
// lettered columns built from the lesson's pieces. Running, cells with codes
// are worked out as the sheet is built, row by row and left to right; a code
// that reads a cell further on has that cell built first, so every code reads
// the cell as this build makes it: "<RN…>" draws a number, "<UC…>", "<DC…>", "<CC…>" and "<MC…>"
// keep one place value of a referenced cell («<DCC(2,1)+10>»), "<PC…>" copies
// one, "<>" paints the cell to fill in, "<=>" shows "="; a text starting with
// "<" is a formula cell that the pupil fills in.
#include <QString>

namespace tavelo::lesson {
struct Aula;
}

namespace tavelo {
class RandomSource;
}

namespace tavelo::calc {

struct EstadoCalc;
struct PlanFace;

inline constexpr int LinhasPlanilha = 20;
inline constexpr int ColunasPlanilha = 10;
inline constexpr int LinhasTabelaPlanilha = 21;  // row 21 holds instructions and files

// Builds the sheet into the form's face. A code whose reference or number is
// not a number shows "Erro na montagem" when running; every other failed code
// leaves its cell empty.
void Monta_Grid_Plan(lesson::Aula& aula, PlanFace& plan, EstadoCalc& estado, RandomSource& sorteio);

// The form's two faces, authoring and running.
void Acerta_Grid(PlanFace& plan, const EstadoCalc& estado);

// Clears a finished sheet: working cells empty and grey, no instructions, no
// extra-material file.
void ZeraPlanilha(PlanFace& plan);

// Authoring's "Apaga Planilha": every cell empty, titles too, and a new empty
// table of 21 by 10 pieces that keeps only the instructions.
void ApagaPlanilha(lesson::Aula& aula, PlanFace& plan);

}  // namespace tavelo::calc
