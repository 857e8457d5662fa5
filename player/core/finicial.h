#pragma once
// The start-up window FInicial: caption "Ruvo - Tavelo", never shown. The hubs
// find the player by its caption; its handle goes with the player's reports.
// Started with "/HOOK:" it is hooked to the dispatcher and waits for lessons;
// without it the player stays idle.
#include <QString>
#include <QWidget>

namespace tavelo::player {

class FInicial : public QWidget {
  Q_OBJECT
 public:
  FInicial();
  // Start-up with the program's command line (its arguments joined by blanks).
  void Form_Load(const QString& linhaComando);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Connects the core to its presentation services (state, marks, panel images).
void instalaServicos();

}  // namespace tavelo::player
