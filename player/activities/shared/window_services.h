#pragma once
// The services that work on a form's windows: lesson coordinates on a
// control's size, the pointer moved onto a control, and the programs and
// documents a form opens (the calling window stops being topmost first).
#include <QString>

#include "player/core/activity_contract.h"

class QObject;
class QWidget;

namespace tavelo::player {

// The coordinate conversions on a widget: its current size in twips.
float Perc_X(float x, const QWidget* controle);
float Perc_Y(float y, const QWidget* controle);
float Perc_X2(float pct, const QWidget* controle);
float Perc_Y2(float pct, const QWidget* controle);

// Moves the mouse pointer to the centre of the control's window.
void Aponta_Controle(const QWidget* controle);

// Opens the file that the button's "Tag" property names, from pasta, else from
// the system folder followed by pasta; the calling window stops being topmost
// first. A name ending in ".EXE" is a program: it starts when installed here,
// else its message is shown. Nothing (0, no message) for an empty name or a
// document found nowhere.
int Executa_Programa(const QObject* botao, QWidget* janela, const QString& pasta);
int Executa_Programa(const QString& nome, QWidget* janela, const QString& pasta);

// The teaching document that a lesson names for its "Arquivo" button: only the
// name's file-name part, from the teaching folder "\Tavelo2001\Arqs\" (else
// that folder in the system folder), and never a program: a name ending in
// ".exe", holding "..", or empty opens nothing (0).
int Abre_Material_Didatico(const QString& nome, QWidget* janela);

}  // namespace tavelo::player
