// The sheet's columns on screen: wide enough for every text they hold,
// captions included, and at their designed widths where the sheet has room.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>

#include "common/report/planilha.h"
#include "common/ui/grade_planilha.h"
#include "common/util/twips.h"
#include "tests/common/report/textos_cortados.h"

namespace tavelo::report {
namespace {

TEST(GradePlanilha, ColumnsFitTheirWidestTextAndKeepTheirWidthWhereThereIsRoom) {
  for (const bool cabecalhoVisivel : {true, false}) {
    SCOPED_TRACE(cabecalhoVisivel);
    QTableWidget g(0, 4);
    g.resize(pixels(11000), pixels(4000));
    g.horizontalHeader()->setVisible(cabecalhoVisivel);
    QFont grande = g.font();
    grande.setPointSize(grande.pointSize() * 2);
    const QList<LinhaPlanilha> linhas{
        titulosPlanilha(),
        {"Desenvolvimento Sensório Motor", "", "", ""},
        {"12/12/2026 10:15:00", "Os animais da fazenda e os seus filhotes", "12345", "0"},
        {"", "*** TOTAL GERAL***", "1", "2"}};
    for (int c = 0; c < 4; ++c)
      g.setHorizontalHeaderItem(c, new QTableWidgetItem(titulosPlanilha()[size_t(c)]));
    for (const LinhaPlanilha& l : linhas) {
      const int r = g.rowCount();
      g.insertRow(r);
      for (int c = 0; c < 4; ++c) g.setItem(r, c, new QTableWidgetItem(l[size_t(c)]));
    }
    g.item(0, 0)->setFont(grande);
    ajustaColunas(&g);
    for (int c = 0; c < 4; ++c) EXPECT_GE(g.columnWidth(c), pixels(largurasPlanilha()[size_t(c)]));
    EXPECT_EQ(test::textosCortados(g), QStringList());
    // A short sheet keeps the designed widths where there is room, and in a
    // narrow sheet its columns take no more than their texts need.
    g.setRowCount(1);
    ajustaColunas(&g);
    EXPECT_EQ(g.columnWidth(1), pixels(largurasPlanilha()[1]));
    g.resize(pixels(2000), pixels(2000));
    ajustaColunas(&g);
    EXPECT_LT(g.columnWidth(1), pixels(largurasPlanilha()[1]));
    EXPECT_EQ(test::textosCortados(g), QStringList());
  }
}

}  // namespace
}  // namespace tavelo::report
