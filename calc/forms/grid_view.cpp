/*
 * Provides two helpers shared by the forms. preparaTabela turns a table into a read-only view with
 * an item in every cell. desenhaGrade copies a CellGrid's texts, colours, bold and current cell
 * into that view, blocking the table's signals so repainting never reports back as user input.
 */
#include "calc/forms/grid_view.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QSignalBlocker>
#include <QTableWidget>

#include "calc/core/cell_grid.h"
#include "common/util/colors.h"

namespace tavelo::calc {

void preparaTabela(QTableWidget* tabela, int linhas, int colunas) {
  tabela->setRowCount(linhas);
  tabela->setColumnCount(colunas);
  tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The current cell shows by its focus frame only, so that a cell's own
  // colour (a wrong entry's red) stays visible when it is the current one.
  tabela->setSelectionMode(QAbstractItemView::NoSelection);
  tabela->horizontalHeader()->hide();
  tabela->verticalHeader()->hide();
  // A minimum section size of 1 keeps narrow pixel widths, set later by the forms, from being
  // clamped up.
  tabela->horizontalHeader()->setMinimumSectionSize(1);
  tabela->verticalHeader()->setMinimumSectionSize(1);
  tabela->verticalHeader()->setDefaultSectionSize(20);

  // Pre-creating the items means item() is never null for the prepared size; desenhaGrade still
  // creates any that are missing.
  for (int r = 0; r < linhas; ++r)
    for (int c = 0; c < colunas; ++c) tabela->setItem(r, c, new QTableWidgetItem);
}

void desenhaGrade(QTableWidget* tabela, const CellGrid& grade, int linhasFixas) {
  // The blocker also silences setCurrentCell below, so currentCellChanged does not reach the
  // forms' handlers.
  const QSignalBlocker bloqueio(tabela);
  QFont fonte = tabela->font();
  fonte.setBold(grade.bold);
  const QColor fixa = tabela->palette().color(QPalette::Button);
  // Only the overlap is drawn: a 16-row grid in a 20-row table leaves rows 16 to 19 as they were.
  for (int r = 0; r < std::min(grade.rows(), tabela->rowCount()); ++r) {
    for (int c = 0; c < std::min(grade.cols(), tabela->columnCount()); ++c) {
      QTableWidgetItem* item = tabela->item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        tabela->setItem(r, c, item);
      }
      if (item->text() != grade.text(r, c)) item->setText(grade.text(r, c));
      const qint32 cor = grade.color(r, c);
      // Title rows take the button colour whatever the grid says. CorPadrao clears the cell to the
      // table default, and any other value is read as a BGR colour.
      item->setBackground(r < linhasFixas    ? QBrush(fixa)
                          : cor == CorPadrao ? QBrush()
                                             : QBrush(colorFromBgr(cor)));
      QFont f = fonte;
      if (grade.emphasis(r, c)) f.setBold(true);
      item->setFont(f);
    }
  }
  // The current cell is moved only when it differs, leaving the table's scroll position alone
  // otherwise.
  if (tabela->currentRow() != grade.row || tabela->currentColumn() != grade.col)
    tabela->setCurrentCell(grade.row, grade.col);
}

}  // namespace tavelo::calc
