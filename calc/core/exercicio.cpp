/*
 * Builds the calculator's exercise grid and its answer key from the lesson's piece table, which is
 * indexed from 1 while the grids are indexed from 0. Monta_Grid fills the state's formula list,
 * and Acerta_Gabarito works out exactly the formulas in that list, so it must run afterwards.
 * Drawn random codes are written back into the piece texts, so the key reads the same draws as the
 * grid.
 */
#include "calc/core/exercicio.h"

#include <algorithm>

#include "calc/core/avaliador.h"
#include "calc/core/cell_grid.h"
#include "calc/core/sorteio.h"
#include "calc/core/state.h"
#include "common/lesson/estr_peca.h"

namespace tavelo::calc {

QString Texto_Celula(const lesson::Aula& aula, int i, int j) {
  return aula.Pecas.isDimensioned() && aula.Pecas.contains(i, j) ? aula.Pecas(i, j).Texto : QString();
}

QString Opcao_Celula(const lesson::Aula& aula, int i, int j) {
  return aula.Pecas.isDimensioned() && aula.Pecas.contains(i, j) ? aula.Pecas(i, j).Opcao : QString();
}

void garanteTabela(lesson::Aula& aula, int rows, int cols) {
  // Nothing changes when the table already starts at 1 and covers the size. Otherwise it grows to
  // the larger of the old and requested bound on each side, so a larger table is never cut.
  if (aula.Pecas.isDimensioned() && aula.Pecas.lbound(1) == 1 && aula.Pecas.lbound(2) == 1 &&
      aula.Pecas.ubound(1) >= rows && aula.Pecas.ubound(2) >= cols)
    return;
  const int r = aula.Pecas.isDimensioned() ? std::max(aula.Pecas.ubound(1), rows) : rows;
  const int c = aula.Pecas.isDimensioned() ? std::max(aula.Pecas.ubound(2), cols) : cols;
  aula.Redimensiona_Pecas(r, c);
}

QString semPontas(const QString& texto) {
  return texto.size() >= 2 ? texto.mid(1, texto.size() - 2) : QString();
}

void Monta_Grid(lesson::Aula& aula, CellGrid& grade, EstadoCalc& estado, RandomSource& sorteio) {
  if (estado.Modo != 1 && estado.Modo != 2) return;
  garanteTabela(aula, LinhasExercicio, ColunasExercicio);
  grade.resize(LinhasExercicio, ColunasExercicio);
  for (int i = 1; i <= LinhasExercicio; ++i) {
    for (int j = 1; j <= ColunasExercicio; ++j) {
      lesson::SubPeca& peca = aula.Pecas(i, j);
      QString texto;
      if (estado.Em_Montagem) {
        // Authoring keeps each cell's option text: it goes back with the lesson
        // (cell (1,1)'s is the extra-material file), and the piece text is
        // never redrawn here, so it is the received content.
        texto = peca.Texto;
      } else if (!estado.Modificado) {
        texto = peca.Texto;
        // The received text is kept in Opcao before a draw overwrites Texto, so a later build with
        // Modificado draws again from the original codes.
        peca.Opcao = peca.Texto;
      } else {
        texto = peca.Opcao;
      }
      const QString alto = texto.toUpper();
      if (!estado.Em_Montagem &&
          (alto.contains(QLatin1String("<RN")) || alto.contains(QLatin1String("<OPER")))) {
        texto = Sorteia_Numero(texto, sorteio);
        peca.Texto = texto;
      }
      if (texto.startsWith(u'<')) {
        // Each entry is column!row!text; with 0-based indexes: a formula "<A+B>" at piece (3, 2)
        // adds "1!2!<A+B>;".
        estado.Lista_Formulas += QStringLiteral("%1!%2!%3;").arg(j - 1).arg(i - 1).arg(texto);
        texto = estado.Em_Montagem ? QLatin1Char('=') + semPontas(texto) : QString();
      }
      grade.setText(i - 1, j - 1, texto);
    }
  }
}

void Acerta_Gabarito(const lesson::Aula& aula, CellGrid& gabarito, const EstadoCalc& estado) {
  gabarito.resize(LinhasExercicio, ColunasExercicio);
  // Clearing also resets the colours and emphasis left from an earlier key.
  gabarito.clear();
  for (int i = 1; i <= LinhasExercicio; ++i) {
    for (int j = 1; j <= ColunasExercicio; ++j) {
      const QString t = Texto_Celula(aula, i, j);
      gabarito.setText(i - 1, j - 1, t.startsWith(u'<') ? QString() : t);
    }
  }
  Avalia_Formula(gabarito, estado.Lista_Formulas, estado.Modo, estado.Formato_Reais);
}

}  // namespace tavelo::calc
