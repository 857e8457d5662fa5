#pragma once
// One group's bars in a report chart (a discipline): what the performance sheet
// hands to the chart window, without the chart itself.
#include <QColor>
#include <QString>

namespace tavelo::report {

struct SerieGrafico {
  QString rotulo;
  QColor cor;  // invalid: the chart's own colour
  int acertos = 0;
  int erros = 0;
};

}  // namespace tavelo::report
