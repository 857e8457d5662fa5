#pragma once
// The three games buttons that the hub's games reply fills: "<script>#" and
// one line per game ("<file>;<name>;<description>", CR LF between lines).
#include <QString>

#include <array>

namespace tavelo::books {

struct GameButton {
  QString file;  // the button's tag: the game's file
  QString name;  // its tooltip
  bool visible = false;

  bool operator==(const GameButton&) const = default;
};

using GameButtons = std::array<GameButton, 3>;

// An empty reply hides the first button only (its tag and tooltip emptied).
// Otherwise each line from the first fills the next button when its file is
// not empty; buttons past the lines given keep what they showed.
void Monta_Jogos(GameButtons& botoes, const QString& resposta);

}  // namespace tavelo::books
