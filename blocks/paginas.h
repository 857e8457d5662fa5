#pragma once
// The performance report's printed pages: the chart page (the chart's picture
// under the pupil, class and dates) and the sheet page (the sheet as a table).
#include <QList>
#include <QString>

#include "blocks/desempenho.h"

namespace tavelo::zududo {

// The suite's own name and web address in the logo block and the internet button.
QString nomeEmpresa();
QString enderecoSite();

struct CabecalhoPagina {
  QString logo;          // the logo's picture file
  QString aluno;         // "" when the pupil was not found
  QString classe;        // "" when the class was not found
  QString dataInicial;   // the date fields' texts
  QString dataFinal;
};

// The chart page; a pupil or class not found reads "Genérico".
QString paginaGrafico(const CabecalhoPagina& c, const QString& figura);
// The sheet page: every row (the caption row first), four columns each.
QString paginaPlanilha(const CabecalhoPagina& c, const QList<LinhaPlanilha>& linhas);

}  // namespace tavelo::zududo
