#pragma once
// The lesson runner's printable pages, without widgets: the level on screen
// (its pictures and names, and the path chosen so far) and the performance
// sheet or chart of the chart window, built as HTML with the suite's builder
// and written to temporary files that are deleted when the program ends.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace tavelo::siltra {

// One breadcrumb entry shown on the level page.
struct EntradaPagina {
  QString nome;
  QString figura;
};

struct PaginaNivel {
  QString legenda;                // the level's caption ("Roteiros:")
  QString figuras;                // the items' picture paths, each followed by ";"
  QStringList textos;             // the items' names, in the same order
  QList<EntradaPagina> caminho;   // the visible breadcrumb entries, in order
  QString logo;                   // the logo picture's path
};
QString htmlNivel(const PaginaNivel& p);

// The head shared by both performance pages.
struct CabecalhoDesempenho {
  QString aluno;
  QString classe;
  QString dataInicial;
  QString dataFinal;
  QString logo;
};
// The sheet as a table, one table row per sheet row.
QString htmlPlanilha(const CabecalhoDesempenho& c, const QList<std::array<QString, 4>>& linhas);
// The chart's picture under the head.
QString htmlGrafico(const CabecalhoDesempenho& c, const QString& figuraGrafico);

// A new temporary file ("TMP....HTML", or with extensao) holding the text;
// "" when it could not be written. The files go when the program ends.
QString escrevePagina(const QString& texto, const QString& extensao = QStringLiteral(".HTML"));
// A new temporary file name for a picture.
QString nomeTemporario(const QString& extensao);

}  // namespace tavelo::siltra
