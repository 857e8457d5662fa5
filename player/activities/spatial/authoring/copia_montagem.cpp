/*
 * Writes one field of a working-copy part at row i, column j. Each setter checks contem first and
 * returns without effect outside the copy. A figure or sound is written as its name and code
 * together, so the two always change as a pair.
 */
#include "player/activities/spatial/authoring/copia_montagem.h"

namespace tavelo::player {

void CopiaMontagem::figura(int i, int j, const RespostaSeletor& r) {
  if (!contem(i, j)) return;
  lesson::SubPeca& p = pecas_(i, j);
  p.Figura = r.nome;
  p.CodFigura = r.codigo;
  p.Nova = false;
}

void CopiaMontagem::som(int i, int j, const RespostaSeletor& r) {
  if (!contem(i, j)) return;
  lesson::SubPeca& p = pecas_(i, j);
  p.Som = r.nome;
  p.CodSom = r.codigo;
  p.Nova = false;
}

void CopiaMontagem::apagaFigura(int i, int j, bool novo) {
  if (!contem(i, j)) return;
  lesson::SubPeca& p = pecas_(i, j);
  p.Figura.clear();
  p.CodFigura = 0;
  if (novo) p.Nova = true;
}

void CopiaMontagem::apagaSom(int i, int j) {
  if (!contem(i, j)) return;
  lesson::SubPeca& p = pecas_(i, j);
  p.Som.clear();
  // Unlike apagaFigura, removing a sound never changes the part's new flag.
  p.CodSom = 0;
}

void CopiaMontagem::texto(int i, int j, const QString& t, bool marcaDados) {
  if (!contem(i, j)) return;
  lesson::SubPeca& p = pecas_(i, j);
  p.Texto = t;
  // An empty text without marcaDados leaves the flag as it was: a part that already holds data
  // keeps it, and a new part stays new.
  if (marcaDados || !t.isEmpty()) p.Nova = false;
}

void CopiaMontagem::contorno(int i, int j, const QString& c, bool marcaDados) {
  if (!contem(i, j)) return;
  lesson::SubPeca& p = pecas_(i, j);
  p.Contorno = c;
  if (marcaDados || !c.isEmpty()) p.Nova = false;
}

void CopiaMontagem::valor(int i, int j, qint16 v) {
  if (!contem(i, j)) return;
  pecas_(i, j).Valor = v;
  pecas_(i, j).Nova = false;
}

}  // namespace tavelo::player
