#pragma once
// Draws a calculator grid (texts, backgrounds, emphasis, the current cell)
// into a QTableWidget whose first rows are the fixed title rows.

class QTableWidget;

namespace tavelo::calc {

class CellGrid;

// A table showing the grid's cells; nothing is edited in place: keys and
// double clicks reach the calculator, which changes the grid.
void preparaTabela(QTableWidget* tabela, int linhas, int colunas);

void desenhaGrade(QTableWidget* tabela, const CellGrid& grade, int linhasFixas);

}  // namespace tavelo::calc
