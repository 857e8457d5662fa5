#pragma once
// Lesson texts for the player's tests, written by the suite's own writer.
#include <QList>
#include <QString>

#include "common/lesson/estr_peca.h"

namespace tavelo::test {

// An attention lesson: n items whose part 1 carries the text "item<i>"; item
// alvo is marked as the target; option 1 holds the pace in seconds.
inline QString attentionLesson(int n = 3, int alvo = 2, int atividade = 1,
                               const QString& ritmo = QStringLiteral("0")) {
  lesson::Aula a;
  a.Pecas.redim(n, 1);
  for (int i = 1; i <= n; ++i) {
    a.Pecas(i, 1).Texto = QStringLiteral("item%1").arg(i);
    if (i == alvo) a.Pecas(i, 1).Opcao = QStringLiteral("@");
  }
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = static_cast<std::int16_t>(atividade);
  a.Modos(1).CodModo = 1;
  a.Opcoes.redim(1);
  a.Opcoes(1).Texto = ritmo;
  a.CodAula = 77;
  return a.Monta_TextoAula();
}

// The same attention lesson (three items, the second the target, stepped by
// hand) in the given modes; the first record's activity code is the variant.
inline QString attentionLessonInModes(const QList<lesson::ModoAula>& modos) {
  lesson::Aula a;
  a.Pecas.redim(3, 1);
  for (int i = 1; i <= 3; ++i) a.Pecas(i, 1).Texto = QStringLiteral("item%1").arg(i);
  a.Pecas(2, 1).Opcao = QStringLiteral("@");
  a.Modos.redim(static_cast<int>(modos.size()));
  for (int i = 1; i <= modos.size(); ++i) a.Modos(i) = modos[i - 1];
  a.Opcoes.redim(1);
  a.Opcoes(1).Texto = QStringLiteral("0");
  a.CodAula = 78;
  return a.Monta_TextoAula();
}

// A mode record of the attention activity: its mode and the option that
// carries its sub-mode (none when empty).
inline lesson::ModoAula attentionMode(int modo, const QString& subModo = QString()) {
  lesson::ModoAula m;
  m.CodAtividade = 1;
  m.CodModo = static_cast<std::int16_t>(modo);
  m.Opcao = subModo;
  return m;
}

// One item of a choice lesson: whole and partial time texts, the two figures
// and the expected answer ("CERTO" or "ERRADO").
struct ChoiceItem {
  QString geral, parcial, figura1, figura2, esperado;
};

// A choice lesson ("ESCOLHA"): one piece per item, parts 1 to 5.
inline QString choiceLesson(const QList<ChoiceItem>& itens) {
  lesson::Aula a;
  if (!itens.isEmpty()) a.Pecas.redim(static_cast<int>(itens.size()), 5);
  for (int i = 1; i <= itens.size(); ++i) {
    const ChoiceItem& item = itens[i - 1];
    a.Pecas(i, 1).Texto = item.geral;
    a.Pecas(i, 2).Texto = item.parcial;
    a.Pecas(i, 3).Figura = item.figura1;
    a.Pecas(i, 4).Figura = item.figura2;
    a.Pecas(i, 5).Texto = item.esperado;
  }
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = 1;
  a.Opcoes.redim(1);
  a.CodAula = 9151;
  return a.Monta_TextoAula();
}

}  // namespace tavelo::test
