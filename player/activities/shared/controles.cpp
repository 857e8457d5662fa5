/*
 * Builds a clickable image with its name and design geometry in twips, then sets whether it
 * stretches its picture.
 */
#include "player/activities/shared/controles.h"

#include "player/activities/shared/geometria.h"

namespace tavelo::player {

ImagemClicavel* formImage(QWidget* pai, const QString& nome, double esquerda, double topo, double largura,
                          double altura, bool esticada) {
  auto* i = new ImagemClicavel(pai);
  i->setObjectName(nome);
  setTwipsGeometry(i, esquerda, topo, largura, altura);
  i->setStretch(esticada);
  return i;
}

}  // namespace tavelo::player
