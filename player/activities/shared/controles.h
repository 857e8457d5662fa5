#pragma once
// Making a form's controls from their design values in twips: the named
// controls and buttons of the forms kit (common/ui/controles.h), images and the
// button strip Fr_Ctr every activity form has (Limpa, Memória, Help and Ok).
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "common/ui/controles.h"
#include "player/activities/shared/imagem.h"

namespace tavelo::player {

// An image at a design place; stretched unless told otherwise.
ImagemClicavel* formImage(QWidget* pai, const QString& nome, double esquerda, double topo, double largura,
                          double altura, bool esticada = true);

// The strip of buttons at the bottom of a form.
struct FaixaBotoes {
  QWidget* Fr_Ctr = nullptr;
  QPushButton* Limpa = nullptr;
  QPushButton* Memoria = nullptr;
  QPushButton* Help = nullptr;
  QPushButton* Ok = nullptr;
};

// The strip at its design place, its four buttons at left 240, 3840, 7440 and
// 10440, each 1215 wide and as high as the strip, all hidden; `memoria` is the
// objectName of the memory button ("Memória" on most forms).
FaixaBotoes formStrip(QWidget* forma, double esquerda, double topo, double largura, double altura,
                      const QString& memoria = QStringLiteral("Memória"));

}  // namespace tavelo::player
