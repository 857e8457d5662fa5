#pragma once
// The performance report's printed pages, built with the suite's HTML builder
// (every name, date and path goes through it, escaped): a head with the logo
// block, "Desempenho", the pupil and class and the dates, then either the
// sheet as a table or the chart's picture.
#include <QList>
#include <QString>

#include "common/report/planilha.h"

namespace tavelo::report {

// The suite's name and web address in the logo block of every page.
QString nomeEmpresa();
QString enderecoSite();

struct CabecalhoPagina {
  QString logo;  // the logo's picture file
  QString aluno;
  QString classe;
  QString dataInicial;  // the date boxes' texts
  QString dataFinal;
};

// The sheet page: the caption row, then every row of the sheet, one table row
// each. Empty cells are left out, and so are the cells of the runner's group
// mark (marcaGrupo, "" for none); an empty cell before a total keeps the total
// in its column. The first column is sized to its content and never breaks a
// line: a run's date shows without its time (its first word), a group's name
// (alone in its row) shows whole.
QString paginaPlanilha(const CabecalhoPagina& c, const QList<LinhaPlanilha>& linhas,
                       const QString& marcaGrupo);
// The chart page: the head, then the picture.
QString paginaGrafico(const CabecalhoPagina& c, const QString& figura);

}  // namespace tavelo::report
