/*
 * Runs the search that word_search.h describes. The constructor upper-cases the word and every
 * page text once, and trims them in the start-of-page mode. Each next() call resumes from the page
 * in registro_ and the position in ultimo_, so hits come in page order, one per call.
 */
#include "books/core/word_search.h"

#include "books/core/paging.h"
#include "common/util/text_routines.h"

namespace tavelo::books {

namespace {

// The position (from 1) of palavra in texto from `inicio` on; 0 when absent.
// An empty word is found where the search starts, inside a text that has one.
int posicaoEm(const QString& texto, const QString& palavra, int inicio) {
  // Past the end there is nothing to find, so an empty text gives 0 for any start, even for an
  // empty word.
  if (inicio > texto.size()) return 0;
  if (palavra.isEmpty()) return inicio;
  const qsizetype p = texto.indexOf(palavra, inicio - 1, Qt::CaseSensitive);
  return p < 0 ? 0 : static_cast<int>(p) + 1;
}

}  // namespace

QString upperCaseKeepingPlaces(const QString& texto) {
  QString m = texto;
  for (QChar& c : m) c = c.toUpper();
  return m;
}

WordSearch::WordSearch(QStringList textos, const QString& palavra, bool primeiraPalavra, int celulas)
    : textos_(std::move(textos)),
      palavra_(upperCaseKeepingPlaces(palavra)),
      tamanho_(static_cast<int>(palavra.size())),
      primeira_(primeiraPalavra),
      celulas_(celulas < 1 ? 1 : celulas) {
  if (primeira_) palavra_ = Apara(palavra_);
  for (QString& t : textos_) t = primeira_ ? Apara(upperCaseKeepingPlaces(t)) : upperCaseKeepingPlaces(t);
}

std::optional<SearchHit> WordSearch::next() {
  while (registro_ <= textos_.size()) {
    // Searching from one past the last hit lets overlapping hits through. For "CASA" in "CASA
    // CASAMENTO" the first call gives 1; the next starts at 2 and gives 6.
    const int h = posicaoEm(textos_[registro_ - 1], palavra_, ultimo_ + 1);
    const bool acerto = primeira_ ? h == 1 : h > 0;
    if (!acerto) {
      ++registro_;
      ultimo_ = 0;
      continue;
    }
    ultimo_ = h;
    SearchHit a;
    a.record = registro_;
    a.position = h;
    a.screen = screenOfPage(registro_, celulas_);
    a.cell = cellOfPage(registro_, celulas_);
    a.selectionStart = h - 1;
    a.selectionLength = tamanho_;
    return a;
  }
  return std::nullopt;
}

}  // namespace tavelo::books
