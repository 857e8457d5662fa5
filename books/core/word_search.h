#pragma once
// The word search over the page texts: from the first page to the last, each
// hit given with the screen and cell that show it and the characters to
// select. Letter case is ignored (both texts are upper-cased character by
// character, so positions stay those of the stored text).
//
// Anywhere: the word as typed (blanks included) anywhere in a page; the next
// hit starts after the last one's first character, so "casa" finds
// "casamento" too. At the start: the word without outer blanks at the start
// of the page text without outer blanks; one hit per page at most. No
// whole-word test, no wrap round to the first page.
#include <QString>
#include <QStringList>

#include <optional>

namespace tavelo::books {

struct SearchHit {
  int record = 0;    // the page (from 1)
  int position = 0;  // where the word starts in the searched text (from 1)
  int screen = 0;
  int cell = 0;
  int selectionStart = 0;   // from 0
  int selectionLength = 0;  // the word as typed

  bool operator==(const SearchHit&) const = default;
};

class WordSearch {
 public:
  // The texts of pages 1..n; the word as typed (not empty); primeiraPalavra for
  // the search at the start of the pages.
  WordSearch(QStringList textos, const QString& palavra, bool primeiraPalavra, int celulas);

  // The next hit, or none once the last page has been searched.
  std::optional<SearchHit> next();

 private:
  QStringList textos_;
  QString palavra_;
  int tamanho_;
  bool primeira_;
  int celulas_;
  int registro_ = 1;
  int ultimo_ = 0;  // the last hit's position in the current page, 0 when entering it
};

// Upper case, one character for one, so that positions survive.
QString upperCaseKeepingPlaces(const QString& texto);

}  // namespace tavelo::books
