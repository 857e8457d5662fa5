#pragma once
// Fills a report window's bar chart: the categories "Acertos" and "Erros",
// one bar series per group (a discipline) with its label and colour, and a
// value axis of whole numbers.
#include <QList>

#include "common/report/serie_grafico.h"

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace tavelo::report {

// Grouped bars side by side, or stacked in one bar per category.
enum class TipoGrafico { Agrupado, Empilhado };

// Replaces what the chart showed.
void preencheGrafico(QChart* grafico, const QList<SerieGrafico>& series, TipoGrafico tipo);

}  // namespace tavelo::report
