#pragma once
// The action texts of the feedback settings ("TEMPO=..;MCI=..;ANIMAÇÃO=..")
// as steps; PlayerCore::Executa_Acoes runs them.
#include <QList>
#include <QString>

namespace tavelo::player {

// One step of an action text: a sound to start, or a frame animation with the
// seconds it waits at most (0: until a click or a key).
struct ActionStep {
  enum Tipo { Som, Animacao } tipo;
  QString valor;
  int espera = 0;
  bool operator==(const ActionStep&) const = default;
};

// The steps of an action text: TEMPO sets the wait of the animations after it;
// empty and unknown items are passed over.
QList<ActionStep> actionSteps(const QString& texto);

}  // namespace tavelo::player
