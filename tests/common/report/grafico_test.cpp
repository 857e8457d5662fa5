// The chart filler: one series per group over "Acertos" and "Erros" with its
// label, colour and values, grouped or stacked, and a new filling replacing
// the last one.
#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QStackedBarSeries>
#include <QValueAxis>

#include "common/ui/grafico.h"

namespace tavelo::report {
namespace {

TEST(Grafico, OneSeriesPerGroupOverRightsAndWrongs) {
  QChart grafico;
  // Each entry is label, colour, rights and wrongs; the third has an invalid QColor and zero
  // counts yet must still get a bar set of its own.
  preencheGrafico(&grafico,
                  {{"Ciências", QColor(150, 225, 255), 0, 1},
                   {"Matemática", QColor(225, 255, 15), 4, 1},
                   {"Português", QColor(), 0, 0}},
                  TipoGrafico::Agrupado);
  ASSERT_EQ(grafico.series().size(), 1);
  auto* barras = qobject_cast<QBarSeries*>(grafico.series()[0]);
  ASSERT_NE(barras, nullptr);
  ASSERT_EQ(barras->barSets().size(), 3);
  EXPECT_EQ(barras->barSets()[1]->label(), "Matemática");
  EXPECT_EQ(barras->barSets()[1]->color(), QColor(225, 255, 15));
  // Index 0 is the "Acertos" category and index 1 "Erros", so each set's values follow the order
  // of the category axis.
  EXPECT_EQ(barras->barSets()[1]->at(0), 4);
  EXPECT_EQ(barras->barSets()[1]->at(1), 1);
  auto* categorias = qobject_cast<QBarCategoryAxis*>(grafico.axes(Qt::Horizontal).value(0));
  ASSERT_NE(categorias, nullptr);
  EXPECT_EQ(categorias->categories(), (QStringList{"Acertos", "Erros"}));
  auto* valores = qobject_cast<QValueAxis*>(grafico.axes(Qt::Vertical).value(0));
  ASSERT_NE(valores, nullptr);
  // Grouped bars stand side by side, so the axis reaches the tallest single bar, Matemática's 4
  // rights.
  EXPECT_EQ(valores->max(), 4);

  preencheGrafico(&grafico, {{"Ciências", QColor(), 30, 2}, {"Artes", QColor(), 5, 0}},
                  TipoGrafico::Empilhado);
  ASSERT_EQ(grafico.series().size(), 1) << "the new filling replaces the last";
  EXPECT_NE(qobject_cast<QStackedBarSeries*>(grafico.series()[0]), nullptr);
  // Two axes, not four: the earlier filling's axes are removed along with its series.
  EXPECT_EQ(grafico.axes().size(), 2);
  // Stacked, the Acertos column adds 30 + 5 = 35, which rounds up to 40.
  EXPECT_EQ(qobject_cast<QValueAxis*>(grafico.axes(Qt::Vertical).value(0))->max(), 40)
      << "stacked bars reach the sum, rounded up to tens";
}

}  // namespace
}  // namespace tavelo::report
