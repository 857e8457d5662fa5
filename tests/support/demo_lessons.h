#pragma once
// The demo's lessons as the script manager sends them: the demo installed once
// per test process in a temporary folder, and each lesson's text built from its
// lesson database by the manager's own text builder.
#include <QList>
#include <QString>
#include <QStringList>

namespace tavelo::test {

struct AulaDemo {
  int codigo = 0;
  QString tipo;   // the lesson kind's name (TA_Nome), what the player gets after "<TA>"
  QString texto;  // the lesson text without the kind
};

// The installation's configuration file; empty when it could not be made.
QString configuracaoDemo();
// Every lesson of the demo catalogue.
const QList<AulaDemo>& aulasDemo();
// The texts a player gets (text, "<TA>", kind).
QStringList textosParaPlayer();
// The bare lesson texts (the book viewer, the calculator and the story board get these).
QStringList textosDeAula();

}  // namespace tavelo::test
