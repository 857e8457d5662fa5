#pragma once
// Making a form's controls from their design values in twips: buttons, images
// and the button strip Fr_Ctr every activity form has (Limpa, Memória, Help and
// Ok). Each control carries its own name as objectName; a control of an array
// is named "<name>_<index>".
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "player/activities/shared/imagem.h"

namespace tavelo::player {

// "<nome>_<indice>", the objectName of a control of an array.
QString arrayName(const QString& nome, int indice);

// A command button at a design place, taking no focus (keys stay with the form).
QPushButton* formButton(QWidget* pai, const QString& nome, const QString& texto, double esquerda, double topo,
                        double largura, double altura, bool visivel = true);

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
