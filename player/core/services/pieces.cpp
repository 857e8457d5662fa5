/*
 * Runs the piece table operations on whatever table it is given: shuffles of items, of one item's
 * parts and of a list's fields, reversal, exchange, resizing, joining and the authoring copy.
 * Every shuffle reseeds the given RandomSource before drawing and limits its range to the table's
 * bounds. Whole items move through trocaItens, which swaps every part of two rows, so an item
 * never loses its parts.
 */
#include "player/core/services/pieces.h"

#include <QStringList>

#include <utility>

#include "common/util/random_source.h"
#include "common/util/text_routines.h"

namespace tavelo::player {

namespace {

// True only for a dimensioned table and an item inside its first bounds; trocaItens relies on it
// so any out-of-range index does nothing.
bool temItem(const PieceTable& pecas, int i) {
  return pecas.isDimensioned() && i >= pecas.lbound(1) && i <= pecas.ubound(1);
}

void trocaItens(PieceTable& pecas, int a, int b) {
  if (!temItem(pecas, a) || !temItem(pecas, b)) return;
  for (int j = pecas.lbound(2); j <= pecas.ubound(2); ++j) std::swap(pecas(a, j), pecas(b, j));
}

}  // namespace

void Embaralha_Pecas(PieceTable& pecas, int n, int nPecas, RandomSource& r) {
  r.Randomize();
  if (!pecas.isDimensioned()) return;
  // Only items the table holds take part, whatever the count says.
  n = std::max(n, pecas.lbound(1));
  nPecas = std::min(nPecas, pecas.ubound(1));
  // Each position i takes a random item from i to nPecas inclusive; drawing i itself leaves it in
  // place. E.g. nPecas 5, i 4: s is 4 or 5.
  for (int i = n; i <= nPecas - 1; ++i) {
    const int s = r.Entre(i, nPecas);
    if (s > i) trocaItens(pecas, i, s);
  }
}

void Embaralha_SubPecas(PieceTable& pecas, int i, int n, RandomSource& r) {
  // The count is read before the item check; the loop runs only for an item the table holds.
  const int ultima = Conta_SubPecas(pecas, i);
  r.Randomize();
  if (!temItem(pecas, i)) return;
  n = std::max(n, pecas.lbound(2));
  for (int j = n; j <= ultima; ++j) {
    const int s = r.Entre(j, ultima);
    if (s > j) std::swap(pecas(i, j), pecas(i, s));
  }
}

QString Embaralha_Lista(const QString& lista, const QString& separador, int n, RandomSource& r) {
  // Fields are counted and cut by the player's field routines: trimmed of
  // spaces only, separators counted as Conta_Separadores counts them.
  const int f = Conta_Separadores(lista, separador) + 1;
  auto campo = [&](int k) { return Campo_Texto(lista, k, separador); };

  QStringList parte;
  // parte holds fields n to f, so field k sits at index k - n, the offset swapItemsAt uses below.
  for (int k = n; k <= f; ++k) parte << campo(k);
  r.Randomize();
  for (int k = n; k <= f - 1; ++k) {
    const int s = r.Entre(k, f);
    if (s > k) parte.swapItemsAt(k - n, s - n);
  }
  QString resultado = parte.join(separador);
  // Fields before n go back in front unchanged. E.g. "a;b;c;d" with n 3 gives "a;b;" followed by
  // "c;d" shuffled.
  if (n > 1) {
    QStringList frente;
    for (int k = 1; k <= n - 1; ++k) frente << campo(k);
    resultado = frente.join(separador) + separador + resultado;
  }
  return resultado;
}

void Inverte_Pecas(PieceTable& pecas, int n) {
  if (!pecas.isDimensioned()) return;
  n = std::max(n, pecas.lbound(1));
  const int u = pecas.ubound(1);
  // The middle item of an odd count is exchanged with itself.
  for (int i = n; i <= (u - n) / 2 + n; ++i) {
    const int outro = n + u - i;
    if (outro > i) trocaItens(pecas, i, outro);
  }
}

void Troca_Pecas(PieceTable& pecas, int a, int b) {
  // Item 0 is refused here before trocaItens checks the bounds.
  if (a == b || a == 0 || b == 0) return;
  trocaItens(pecas, a, b);
}

void Redimensiona_Itens(int n, PieceTable& tabela, qint16& nPecas) {
  if (n < 1) return;
  // The part count is kept from the old table; a table never dimensioned gets one part.
  const int partes = tabela.isDimensioned() ? tabela.ubound(2) : 1;
  PieceTable nova(n, partes);
  for (int i = 1; i <= n; ++i) {
    // Every slot is flagged new first; each copied slot takes the old record instead, so only
    // added slots stay flagged.
    for (int j = 1; j <= partes; ++j) nova(i, j).Nova = true;
  }
  if (tabela.isDimensioned()) {
    const int itens = std::min(n, tabela.ubound(1));
    for (int i = std::max(1, tabela.lbound(1)); i <= itens; ++i) {
      for (int j = std::max(1, tabela.lbound(2)); j <= partes; ++j) nova(i, j) = tabela(i, j);
    }
  }
  tabela = std::move(nova);
  nPecas = static_cast<qint16>(n);
}

void Junta_Tabelas(const PieceTable& tabela1, const PieceTable& tabela2, PieceTable& pecas) {
  if (!tabela1.isDimensioned() || tabela1.ubound(1) < 1 || tabela1.ubound(2) < 1) return;
  // The result has exactly 2r items and tabela1's parts; items of tabela2 past r are dropped.
  const int r = tabela1.ubound(1);
  const int p = tabela1.ubound(2);
  PieceTable nova(2 * r, p);
  for (int i = 1; i <= r; ++i) {
    for (int j = 1; j <= p; ++j) {
      if (tabela1.contains(i, j)) nova(i, j) = tabela1(i, j);
    }
  }
  // A narrower or shorter second table leaves the parts it lacks empty.
  if (tabela2.isDimensioned()) {
    for (int i = 1; i <= tabela2.ubound(1) && r + i <= 2 * r; ++i) {
      for (int j = 1; j <= p; ++j) {
        if (tabela2.contains(i, j)) nova(r + i, j) = tabela2(i, j);
      }
    }
  }
  pecas = std::move(nova);
}

void Monta_Pecas_Montagem(const PieceTable& pecas, PieceTable& montagem, int linhas, int colunas) {
  if (linhas < 1 || colunas < 1) {
    montagem.clear();
    return;
  }
  // Every slot is flagged new, then each piece that falls inside linhas x colunas replaces its
  // slot.
  montagem.redim(1, linhas, 1, colunas);
  for (int i = 1; i <= linhas; ++i) {
    for (int j = 1; j <= colunas; ++j) montagem(i, j).Nova = true;
  }
  if (!pecas.isDimensioned()) return;
  for (int i = pecas.lbound(1); i <= pecas.ubound(1); ++i) {
    for (int j = pecas.lbound(2); j <= pecas.ubound(2); ++j) {
      if (montagem.contains(i, j)) montagem(i, j) = pecas(i, j);
    }
  }
}

}  // namespace tavelo::player
