/*
 * Sets each report grid column that has a sheet width to at least that width, and wider when its
 * content needs more room.
 */
#include "common/report/grade_planilha.h"

#include <QTableWidget>

#include <algorithm>

#include "common/report/planilha.h"
#include "common/util/twips.h"

namespace tavelo::relatorio {

void ajustaColunas(QTableWidget* grade) {
  const int colunas = std::min(grade->columnCount(), int(largurasPlanilha().size()));
  for (int c = 0; c < colunas; ++c) {
    grade->resizeColumnToContents(c);
    const int largura = std::max(pixels(largurasPlanilha()[size_t(c)]), grade->columnWidth(c));
    grade->setColumnWidth(c, largura);
  }
}

}  // namespace tavelo::relatorio
