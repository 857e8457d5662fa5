/*
 * Fills the three games buttons from the hub's reply, one CR LF line per button, taken after the
 * first '#'.
 */
#include "books/core/game_buttons.h"

namespace tavelo::books {

void Monta_Jogos(GameButtons& botoes, const QString& resposta) {
  if (resposta.isEmpty()) {
    botoes[0] = GameButton();
    return;
  }
  const QString crlf = QStringLiteral("\r\n");
  const qsizetype cerquilha = resposta.indexOf(u'#');
  // Without a '#' nothing follows, so every line is empty and no button changes.
  QString resto = cerquilha < 0 ? QString() : resposta.mid(cerquilha + 1);
  for (GameButton& b : botoes) {
    const qsizetype fim = resto.indexOf(crlf);
    const QString linha = fim < 0 ? resto : resto.left(fim);
    const QString arquivo = linha.section(u';', 0, 0);
    if (!arquivo.isEmpty()) b = {arquivo, linha.section(u';', 1, 1), true};
    resto = fim < 0 ? QString() : resto.mid(fim + crlf.size());
  }
}

}  // namespace tavelo::books
