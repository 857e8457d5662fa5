/*
 * Sizes the sheet's columns in two passes: each column to its contents first, counting the
 * viewport room left beside the scroll bar, then left to right back towards its designed width
 * while room remains.
 */
#include "common/ui/grade_planilha.h"

#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

#include "common/report/planilha.h"
#include "common/util/twips.h"

namespace tavelo::report {

void ajustaColunas(QTableWidget* grade) {
  const int colunas = std::min(grade->columnCount(), int(largurasPlanilha().size()));
  int livre = grade->maximumViewportSize().width() - grade->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < colunas; ++c) {
    grade->resizeColumnToContents(c);
    livre -= grade->columnWidth(c);
  }
  // Room the texts leave brings each column back towards its designed width.
  for (int c = 0; c < colunas && livre > 0; ++c) {
    // With 30 pixels free and a column 50 short of its design, the column widens by 30 and no room
    // is left for the rest.
    const int falta = std::min(livre, pixels(largurasPlanilha()[size_t(c)]) - grade->columnWidth(c));
    if (falta <= 0) continue;
    grade->setColumnWidth(c, grade->columnWidth(c) + falta);
    livre -= falta;
  }
}

}  // namespace tavelo::report
