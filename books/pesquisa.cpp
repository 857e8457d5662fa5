/*
 * Pesquisa uppercases the word and every page text, and in first-word mode trims both. Each
 * proxima call resumes on page registro_ just past the last hit ultimo_. It returns that hit's
 * page, its screen and cell, and its selection start counted from 0. It returns nullopt once the
 * pages run out.
 */
#include "books/pesquisa.h"

#include "books/paginacao.h"
#include "common/util/text_routines.h"

namespace tavelo::vudero {

namespace {

// The position (from 1) of palavra in texto from `inicio` on; 0 when absent.
// An empty word is found where the search starts, inside a text that has one.
int posicaoEm(const QString& texto, const QString& palavra, int inicio) {
  // A start beyond the text's end means no hit; an empty word is found at the start itself.
  if (inicio > texto.size()) return 0;
  if (palavra.isEmpty()) return inicio;
  const qsizetype p = texto.indexOf(palavra, inicio - 1, Qt::CaseSensitive);
  return p < 0 ? 0 : static_cast<int>(p) + 1;
}

}  // namespace

QString maiusculas(const QString& texto) {
  QString m = texto;
  for (QChar& c : m) c = c.toUpper();
  return m;
}

Pesquisa::Pesquisa(QStringList textos, const QString& palavra, bool primeiraPalavra, int celulas)
    : textos_(std::move(textos)),
      palavra_(maiusculas(palavra)),
      tamanho_(static_cast<int>(palavra.size())),
      primeira_(primeiraPalavra),
      celulas_(celulas < 1 ? 1 : celulas) {
  if (primeira_) palavra_ = Apara(palavra_);
  for (QString& t : textos_) t = primeira_ ? Apara(maiusculas(t)) : maiusculas(t);
}

std::optional<AcertoPesquisa> Pesquisa::proxima() {
  while (registro_ <= textos_.size()) {
    const int h = posicaoEm(textos_[registro_ - 1], palavra_, ultimo_ + 1);
    // In first-word mode only a hit at position 1 counts. After it, ultimo_ is 1, so the next
    // search on that page begins at 2 and moves on to the next page.
    const bool acerto = primeira_ ? h == 1 : h > 0;
    if (!acerto) {
      ++registro_;
      ultimo_ = 0;
      continue;
    }
    ultimo_ = h;
    AcertoPesquisa a;
    a.registro = registro_;
    a.posicao = h;
    a.tela = telaDaPagina(registro_, celulas_);
    a.celula = celulaDaPagina(registro_, celulas_);
    // Position 5 counted from 1 gives a selection start of 4.
    a.inicio = h - 1;
    a.tamanho = tamanho_;
    return a;
  }
  return std::nullopt;
}

}  // namespace tavelo::vudero
