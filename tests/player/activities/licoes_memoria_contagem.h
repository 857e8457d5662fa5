#pragma once
// Lesson texts of the memory and counting kinds, for tests that send them to
// the player as a hub does (the kind after "<TA>"). `figura(nome)` names the
// figure of a piece (a path the test wrote, or "" for none).
#include <QString>
#include <QStringList>

#include "player/activities/licoes_formas.h"

namespace tavelo::test {

// Memory: items whose part 1 texts are the words, in the given variant and mode.
inline QString licaoMemoria(const QStringList& palavras, int atividade = 1, int modo = 1,
                            const NomeFigura& figura = semFigura) {
  lesson::Aula a = licaoBase(static_cast<int>(palavras.size()), 2, atividade, modo);
  for (int i = 1; i <= palavras.size(); ++i) {
    a.Pecas(i, 1).Texto = palavras[i - 1];
    a.Pecas(i, 1).Figura = figura(palavras[i - 1].toLower().remove(QLatin1Char('*')));
    a.Pecas(i, 2).Texto = QString::number(i);
  }
  a.Opcoes.redim(4);
  return a.Monta_TextoAula() + QStringLiteral("<TA>MEMÓRIA");
}

// Counting: picture 1 holds `figuras` balls, the box (one area without a list)
// takes `naCaixa`; (1, 2) holds the count `contagem`. Variant 2 stacks the
// pictures.
inline QString licaoContagem(int modo = 3, int figuras = 3, int naCaixa = 3,
                             const QString& contagem = QStringLiteral("3"),
                             const NomeFigura& figura = semFigura) {
  lesson::Aula a = licaoBase(4, 13, 2, modo);
  a.Pecas(1, 1).Texto = QStringLiteral("Bolas");
  a.Pecas(1, 1).Figura = figura(QStringLiteral("mesa"));
  a.Pecas(1, 2).Texto = contagem;
  a.Pecas(1, 2).Figura = figura(QStringLiteral("caixa"));
  a.Pecas(2, 1).Texto = QString::number(figuras);
  a.Pecas(2, 1).Figura = figura(QStringLiteral("bola"));
  a.Pecas(4, 1).Texto = QString::number(naCaixa);
  return a.Monta_TextoAula() + QStringLiteral("<TA>CONTAR");
}

// Composition, variant 2 mode 2: a board and three parts, each with its region.
inline QString licaoCompor(const NomeFigura& figura = semFigura) {
  lesson::Aula a = licaoBase(4, 1, 2, 2);
  a.Pecas(1, 1).Figura = figura(QStringLiteral("rosto"));
  const char* regioes[] = {"10/90&30/90&30/60&10/60", "40/90&60/90&60/60&40/60", "20/40&80/40&80/10&20/10"};
  for (int i = 2; i <= 4; ++i) {
    a.Pecas(i, 1).Figura = figura(QStringLiteral("parte%1").arg(i));
    a.Pecas(i, 1).Contorno = QString::fromUtf8(regioes[i - 2]);
  }
  return a.Monta_TextoAula() + QStringLiteral("<TA>COMPOR");
}

}  // namespace tavelo::test
