#pragma once
// The book's printed pages. The preview shows the pages of the current screen
// as one HTML page (at most two tables of two cells); printing all pages makes
// one HTML sheet per page, or per four pages (two rows of two) when the print
// grid has two columns. A cell holds the page's figure and, when it has one,
// its text. The pages are written into a private folder of this run, removed
// when the preview closes and when the program ends.
#include <QString>
#include <QStringList>

#include <functional>

#include "books/core/book.h"
#include "common/util/page_folder.h"

namespace tavelo {
class Tavelo_Ruvo;
}

namespace tavelo::books {

// The grid the preview prints with: 2 x 2 when the book has at least two lines
// and two columns, else at most two columns of one line. The flags tell that
// the columns or lines control is set to the new count (its change handler
// then lays the screen out again).
struct PrintGrid {
  int linhas = 1;
  int colunas = 1;
  bool setsColumns = false;
  bool setsLines = false;
};
PrintGrid printGrid(int linhas, int colunas);

// The figure name printed for a page: its figure text, else the initial
// figure of its animation script, else empty.
QString printedFigureName(const PaginaLivro& page);

// The figure file for a printed name: the media folder of RUVO_MM, else of
// MM_ALT when that is set, else the system folder's "\TAVELO2001" followed by
// ultimaPasta ("\Ruvo_MM\fig\" for the preview, "\Arqs\fig\" for all pages).
// Empty when none holds it (the page then shows an image without a source).
QString printFigureFile(const Tavelo_Ruvo& cfg, const QString& name, const QString& ultimaPasta);

// What the pages need besides the book.
struct PrintContext {
  QString title;
  QString logo;                                        // the maker's logo file
  std::function<QString(const QString& name)> figure;  // figure file of a printed name
};

// The maker's line of every printed page.
QString makerName();
QString makerAddress();

// The preview's page: the screen starting at page `atual` in a grid of `celulas`
// cells; pictures of 137 x 137 when the grid has more than one column.
QString previewPageHtml(const Book& livro, int first, int celulas, int colunas, const PrintContext& ctx);

// Every sheet of the book, from page 1: one page per sheet when colunas < 2,
// else four.
QStringList allPagesSheets(const Book& livro, int colunas, const PrintContext& ctx);

// The private folder of the printed pages: "TMP0001.HTML" ... in Windows-1252.
inline const PageFolder::Options kPrintFolder{
    .name = QStringLiteral("vudero-XXXXXX"), .digits = 4, .utf8 = false};

}  // namespace tavelo::books
