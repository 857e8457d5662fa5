/*
 * Rebuilds a chart from scratch. The old series and axes go first. Then each series becomes one
 * bar set with its hits and errors under the two categories, above an integer value axis sized to
 * the tallest bar.
 */
#include "common/ui/grafico.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace tavelo::report {

void preencheGrafico(QChart* grafico, const QList<SerieGrafico>& series, TipoGrafico tipo) {
  grafico->removeAllSeries();
  for (QAbstractAxis* a : grafico->axes()) {
    grafico->removeAxis(a);
    // removeAxis releases the chart's ownership without deleting, so the axis is deleted here on
    // each refill.
    delete a;
  }
  QAbstractBarSeries* barras = tipo == TipoGrafico::Agrupado
                                   ? static_cast<QAbstractBarSeries*>(new QBarSeries)
                                   : static_cast<QAbstractBarSeries*>(new QStackedBarSeries);
  // maior starts at 1, so an empty or all-zero chart still gets a range of 0 to 1.
  int maior = 1, somaAcertos = 0, somaErros = 0;
  for (const SerieGrafico& s : series) {
    auto* conjunto = new QBarSet(s.rotulo);
    if (s.cor.isValid()) conjunto->setColor(s.cor);
    *conjunto << s.acertos << s.erros;
    barras->append(conjunto);
    maior = std::max({maior, s.acertos, s.erros});
    somaAcertos += s.acertos;
    somaErros += s.erros;
  }
  // Stacked bars pile every series in a category, so the axis must reach the larger category total
  // rather than the largest single value.
  if (tipo == TipoGrafico::Empilhado) maior = std::max({1, somaAcertos, somaErros});
  grafico->addSeries(barras);
  auto* categorias = new QBarCategoryAxis;
  categorias->append({QStringLiteral("Acertos"), QStringLiteral("Erros")});
  grafico->addAxis(categorias, Qt::AlignBottom);
  barras->attachAxis(categorias);
  auto* valores = new QValueAxis;
  // Whole-number ticks: one per unit up to 10, else ten steps of a round size.
  valores->setRange(0, maior <= 10 ? maior : (maior + 9) / 10 * 10);
  valores->setTickCount(maior <= 10 ? maior + 1 : 11);
  valores->setLabelFormat(QStringLiteral("%d"));
  grafico->addAxis(valores, Qt::AlignLeft);
  barras->attachAxis(valores);
  grafico->legend()->setAlignment(Qt::AlignBottom);
  grafico->setAnimationOptions(QChart::NoAnimation);
}

}  // namespace tavelo::report
