/*
 * Reads single fields out of a lesson's piece table and option array. The text after the first "@"
 * is dropped, a lone "." becomes empty text, and any index outside the table gives empty text or
 * 0. The helpers parte and temItem do all the bounds checks, so the accessors only shape the text.
 * Chave_Peca keeps the raw fields. Conta_SubPecas and Peca_Alvo scan the table instead of reading
 * one piece.
 */
#include "common/lesson/leitura_pecas.h"

namespace tavelo::lesson {

namespace {

// Keeps what precedes the first "@": "fig@x" gives "fig", and a text without "@" comes back whole.
QString antesArroba(const QString& campo) {
  const int arroba = campo.indexOf(QLatin1Char('@'));
  return arroba < 0 ? campo : campo.left(arroba);
}

// Only a value that is exactly "." becomes empty; " ." or ".." stay as they are.
QString semPonto(const QString& valor) { return valor == QLatin1String(".") ? QString() : valor; }

// Tests dimensioning before contains, so a null pointer stands for every unreachable piece and
// each caller checks it before reading.
const SubPeca* parte(const PieceTable& pecas, int i, int j) {
  if (!pecas.isDimensioned() || !pecas.contains(i, j)) return nullptr;
  return &pecas(i, j);
}

// Checks only the item (first) dimension; part bounds are left to the caller's loop.
bool temItem(const PieceTable& pecas, int i) {
  return pecas.isDimensioned() && i >= pecas.lbound(1) && i <= pecas.ubound(1);
}

}  // namespace

QString Texto_Peca(const PieceTable& pecas, int i, int j) {
  const SubPeca* p = parte(pecas, i, j);
  if (!p) return QString();
  // The "@" cut comes before the replacements, so a "`" after the "@" is gone rather than turned
  // into a comma.
  QString t = antesArroba(p->Texto);
  t.replace(QLatin1Char('`'), QLatin1Char(','));
  t.replace(QLatin1Char('~'), QLatin1Char(':'));
  return t;
}

QString Figura_Peca(const PieceTable& pecas, int i, int j) {
  const SubPeca* p = parte(pecas, i, j);
  if (!p) return QString();
  QString f = antesArroba(p->Figura);
  // A figure that is empty after the cut falls back to the animation: figure "@x" with animation
  // "anim" gives "anim".
  if (f.isEmpty()) f = antesArroba(p->Animacao);
  return semPonto(f);
}

QString Figura2_Peca(const PieceTable& pecas, int i, int j) {
  const SubPeca* p = parte(pecas, i, j);
  if (!p) return QString();
  const QString a = antesArroba(p->Animacao);
  // The reverse preference: the animation first. An empty animation goes through Figura_Peca,
  // whose own fallback is empty too, so it yields the figure. A nonempty animation "." yields
  // empty text, not the figure.
  return a.isEmpty() ? Figura_Peca(pecas, i, j) : semPonto(a);
}

QString Nome_Som_Peca(const PieceTable& pecas, int i, int j) {
  const SubPeca* p = parte(pecas, i, j);
  return p ? semPonto(antesArroba(p->Som)) : QString();
}

qint16 Valor_Peca(const PieceTable& pecas, int i, int j) {
  const SubPeca* p = parte(pecas, i, j);
  return p ? p->Valor : 0;
}

QString Opcao_Peca(const PieceTable& pecas, int i, int j) {
  const SubPeca* p = parte(pecas, i, j);
  // The option comes back raw, its "@" part included, which is what Peca_Alvo looks for.
  return p ? p->Opcao : QString();
}

QString Poligono_Peca(const PieceTable& pecas, int i, int j) {
  const SubPeca* p = parte(pecas, i, j);
  // The contour is cut at "@" but a "." stays.
  return p ? antesArroba(p->Contorno) : QString();
}

QString Chave_Peca(int i, int j, const PieceTable& tabela) {
  // A piece outside the table has the key of an empty piece.
  const SubPeca vazia;
  // The key joins the raw fields without the "@" cut, so two pieces that differ only after their
  // "@" get different keys.
  const SubPeca& p = tabela.isDimensioned() && tabela.contains(i, j) ? tabela(i, j) : vazia;
  return p.Texto + QLatin1Char('=') + p.Figura + QLatin1Char('=') + p.Som + QLatin1Char('=') + p.Contorno;
}

int Conta_SubPecas(const PieceTable& pecas, int i) {
  if (!temItem(pecas, i)) return 0;
  const int ultima = pecas.ubound(2);
  for (int j = pecas.lbound(2); j <= ultima; ++j) {
    // Parts 1..5 with part 3 flagged give 2; part 1 flagged gives 0.
    if (pecas(i, j).Nova) return j - 1;
  }
  return ultima;
}

qint16 Peca_Alvo(const PieceTable& pecas) {
  if (!pecas.isDimensioned()) return 0;
  // Scans items in order from 1 with a contains check on each, so the smallest item holding such a
  // part wins.
  for (int i = 1; i <= pecas.ubound(1); ++i) {
    for (int j = 1; j <= pecas.ubound(2); ++j) {
      if (pecas.contains(i, j) && pecas(i, j).Opcao.contains(QLatin1Char('@'))) return static_cast<qint16>(i);
    }
  }
  return 0;
}

float Numero_Opcao(const OneBasedArray<OpcaoAula>& opcoes, int k) {
  // The option's lesson code is converted to float.
  return opcoes.contains(k) ? static_cast<float>(opcoes(k).CodAulaOpcao) : 0.0f;
}

QString Texto_Opcao(const OneBasedArray<OpcaoAula>& opcoes, int k) {
  return opcoes.contains(k) ? opcoes(k).Texto : QString();
}

QString Texto2_Opcao(const OneBasedArray<OpcaoAula>& opcoes, int k) {
  // The second text of an option is its Figura field.
  return opcoes.contains(k) ? opcoes(k).Figura : QString();
}

}  // namespace tavelo::lesson
