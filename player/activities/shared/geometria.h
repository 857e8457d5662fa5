#pragma once
// The activities' places in twips over the forms kit's (common/ui/geometria.h).
#include <QWidget>

#include "common/ui/geometria.h"
#include "player/activities/shared/retangulo_twips.h"

namespace tavelo::player {

// The kit's own overload stays visible beside this one.
using tavelo::setTwipsGeometry;
inline void setTwipsGeometry(QWidget* w, const RetanguloTwips& r) {
  setTwipsGeometry(w, r.esquerda, r.topo, r.largura, r.altura);
}

}  // namespace tavelo::player
