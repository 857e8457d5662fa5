#pragma once
// Making a form's controls from their design values in twips: the named
// controls and buttons of the forms kit (common/ui/controles.h) and images.
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "common/ui/controles.h"
#include "player/activities/shared/imagem.h"

namespace tavelo::player {

// An image at a design place; stretched unless told otherwise.
ImagemClicavel* formImage(QWidget* pai, const QString& nome, double esquerda, double topo, double largura,
                          double altura, bool esticada = true);

}  // namespace tavelo::player
