#pragma once
// The authoring save: the edited grid goes back into the lesson's pieces, so
// that the lesson text can be sent to the script manager.
#include <QString>

namespace tavelo::lesson {
struct Aula;
}

namespace tavelo::calc {

class CellGrid;
struct PlanFace;

// What the author set on the calculator form.
struct Edicao {
  int atividade = 0;  // the activity combo as a number
  int modo = 0;       // the mode combo as a number
};

// The cell text as stored: a formula written "=…" becomes "<…>".
QString textoGravado(const QString& celula);

// Writes the lesson from the authoring screen: for a worksheet (mode 3) a
// table of 21 by 10 pieces, the sheet's cells (activity 1), the money
// switch, the instructions and the extra-material file; otherwise 16 by 4
// pieces and the exercise grid's cells (activity 2). A larger table is cut to
// that size. Every piece written is no longer new.
void gravaEdicao(lesson::Aula& aula, const Edicao& edicao, const CellGrid& exercicio, const PlanFace& plan);

}  // namespace tavelo::calc
