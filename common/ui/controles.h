#pragma once
// The suite's named controls: each control carries its design name as its
// objectName, and a control of an array is named "<name>_<index>", so that
// forms, tests and the caption checks find them by name.
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace tavelo {

// "<nome>_<indice>", the objectName of a control of an array.
QString arrayName(const QString& nome, int indice);

// A command button at a design place in twips, taking no focus (keys stay with the form).
QPushButton* formButton(QWidget* pai, const QString& nome, const QString& texto, double esquerda, double topo,
                        double largura, double altura, bool visivel = true);

}  // namespace tavelo
