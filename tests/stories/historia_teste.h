#pragma once
// Stories for the story board's tests, built as lessons in memory.
#include <QList>
#include <QString>
#include <QStringList>

#include "common/lesson/estr_peca.h"

namespace tavelo::stories::teste {

// One sub-piece: its figure name (empty: no palette figure), text, sound and option.
struct Sub {
  QString figura;
  QString texto;
  QString som;
  QString opcao;
};

// A sub-piece with figure name n, the text "texto n" and the sound "n.wav".
inline Sub fig(const QString& n, const QString& opcao = QString()) {
  return {n, QStringLiteral("texto ") + n, n + QStringLiteral(".wav"), opcao};
}

// A story of the board kind (activity) and mode with the pieces given, padded
// to the longest piece with empty sub-pieces.
inline lesson::Aula historia(int tipo, int modo, const QList<QList<Sub>>& pecas, float codigo = 501,
                             bool comSom = false) {
  lesson::Aula a;
  qsizetype colunas = 1;
  for (const auto& p : pecas) colunas = std::max(colunas, p.size());
  a.Pecas.redim(int(std::max<qsizetype>(1, pecas.size())), int(colunas));
  for (int i = 1; i <= pecas.size(); ++i) {
    for (int j = 1; j <= pecas[i - 1].size(); ++j) {
      const Sub& s = pecas[i - 1][j - 1];
      lesson::SubPeca& sp = a.Pecas(i, j);
      sp.Figura = s.figura;
      sp.Texto = s.texto;
      sp.Som = s.som;
      sp.Opcao = s.opcao;
    }
  }
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = static_cast<std::int16_t>(tipo);
  a.Modos(1).CodModo = static_cast<std::int16_t>(modo);
  a.Modos(1).ComSom = comSom;
  a.CodAula = codigo;
  return a;
}

// The same story as the hub sends it.
inline QString texto(const lesson::Aula& a) { return a.Monta_TextoAula(); }

// Three figures A, B and C on one tab.
inline lesson::Aula abc(int tipo = 1, int modo = 1, float codigo = 501) {
  return historia(tipo, modo, {{fig("A"), fig("B"), fig("C")}}, codigo);
}

}  // namespace tavelo::stories::teste
