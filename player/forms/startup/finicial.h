#pragma once
// The start-up window FInicial: caption "Ruvo - Tavelo", never shown. The hubs
// find the player by its caption; its handle goes with the player's reports.
#include <QWidget>

namespace tavelo::player {

class PlayerCore;

class FInicial : public QWidget {
  Q_OBJECT
 public:
  explicit FInicial(PlayerCore& nucleo);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  PlayerCore& core_;
};

}  // namespace tavelo::player
