#pragma once
// The three games buttons that the hub's games reply fills: "<script>#" and
// one line per game ("<file>;<name>;<description>", CR LF between lines).
#include <QString>

#include <array>

namespace tavelo::vudero {

struct BotaoJogo {
  QString arquivo;  // the button's tag: the game's file
  QString nome;     // its tooltip
  bool visivel = false;

  bool operator==(const BotaoJogo&) const = default;
};

using BotoesJogos = std::array<BotaoJogo, 3>;

// An empty reply hides the first button only (its tag and tooltip emptied).
// Otherwise each line from the first fills the next button when its file is
// not empty; buttons past the lines given keep what they showed.
void Monta_Jogos(BotoesJogos& botoes, const QString& resposta);

}  // namespace tavelo::vudero
