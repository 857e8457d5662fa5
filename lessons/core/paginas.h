#pragma once
// The lesson runner's page of the level on screen, without widgets: its
// pictures and names, and the path chosen so far, built as HTML with the
// suite's builder (every name and path escaped). The performance pages are
// the shared report's (common/report/paginas.h); all of them are written to
// the core's private page folder.
#include <QList>
#include <QString>
#include <QStringList>

namespace tavelo::lessons {

// One breadcrumb entry shown on the level page.
struct EntradaPagina {
  QString nome;
  QString figura;
};

struct PaginaNivel {
  QString legenda;               // the level's caption ("Roteiros:")
  QString figuras;               // the items' picture paths, each followed by ";"
  QStringList textos;            // the items' names, in the same order
  QList<EntradaPagina> caminho;  // the visible breadcrumb entries, in order
  QString logo;                  // the logo picture's path
};
QString htmlNivel(const PaginaNivel& p);

}  // namespace tavelo::lessons
