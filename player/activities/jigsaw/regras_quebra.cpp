/*
 * These are the jigsaw's rules with no widgets. Static tables map a sub-mode to a cell count and
 * the count to a grid. monta lays out places and tray slots in twips, resets every place and must
 * run first, because it sizes tags_ and lista_. coloca and retira keep tags_ (place to tray image)
 * and nColocadas_ in step, and completada_ stops a finished puzzle from counting as right more
 * than once.
 */
#include "player/activities/jigsaw/regras_quebra.h"

#include <cmath>

#include "common/util/text_routines.h"

namespace tavelo::player {

// Looks the sub-mode up in a key=value table; for example, sub-mode 4 finds "6" and returns 6.
int RegrasQuebra::celulas(int subModo) {
  const QString v = Valor_Chave(QStringLiteral("1=2;2=3;3=4;4=6;5=9"), QString::number(subModo),
                                QStringLiteral("="), QStringLiteral(";"), 0);
  return static_cast<int>(leadingNumber(v));
}

// Any count outside the table gives {0, 0}, and monta then lays out nothing.
RegrasQuebra::Grade RegrasQuebra::grade(int n) {
  switch (n) {
    case 2: return {2, 1};
    case 3: return {3, 1};
    case 4: return {2, 2};
    case 6: return {3, 2};
    case 9: return {3, 3};
    default: return {};
  }
}

QString RegrasQuebra::listaInicial(int n) {
  QStringList l;
  for (int i = 0; i < n; ++i) l << QString::number(i);
  return l.join(QLatin1Char(';'));
}

void RegrasQuebra::monta(int n, const RetanguloTwips& fundo, const RetanguloTwips& bandeja) {
  // n_ and tags_ are set even when the grid is empty, but the places, the tray and the list stay
  // empty then.
  n_ = n;
  grade_ = grade(n);
  lugares_.clear();
  bandeja_.clear();
  lista_.clear();
  tags_ = QVector<int>(n, -1);
  nColocadas_ = 0;
  completada_ = false;
  if (grade_.colunas < 1) return;
  // For example, a 5295 x 3375 board with n = 6 (3 x 2) gives cells 1765 wide and 1687.5 high.
  largura_ = fundo.largura / grade_.colunas;
  altura_ = fundo.altura / grade_.linhas;
  // The tray's cells stand 180 twips apart, 180 from its left edge and 90
  // below its top; a cell that would end beyond the tray starts a new row.
  double x = 180, y = 90;
  for (int i = 0; i < n; ++i) {
    lugares_ << RetanguloTwips{fundo.esquerda + (i % grade_.colunas) * largura_,
                               fundo.topo + (i / grade_.colunas) * altura_, largura_, altura_};
    bandeja_ << RetanguloTwips{bandeja.esquerda + x, bandeja.topo + y, largura_, altura_};
    // This asks whether a following cell, starting 180 after this one, would end beyond the tray's
    // right margin. For a tray 11895 wide and cells 1765 wide, x runs 180, 2125, 4070, 6015, 7960,
    // 9905, so all six cells fit in one row.
    if (2 * largura_ + x + 180 > bandeja.largura) {
      x = 180;
      y += 180 + altura_;
    } else {
      x += 180 + largura_;
    }
    lista_ << i;
  }
}

// Each field is trimmed and read as an integer: "3;0;2;1" gives [3, 0, 2, 1].
void RegrasQuebra::setLista(const QString& lista) {
  lista_.clear();
  for (const QString& c : lista.split(QLatin1Char(';'))) lista_ << c.trimmed().toInt();
}

QString RegrasQuebra::listaTexto() const {
  QStringList l;
  for (int c : lista_) l << QString::number(c);
  return l.join(QLatin1Char(';'));
}

// For example, with n = 4, the list [3, 0, 2, 1] and the text "1,4": "1" names cell 0, which is at
// tray image 1, giving (1, 0); "4" names cell 3 at image 0, giving (0, 3). Numbers outside 1 to n,
// and fractions, are skipped.
QVector<QPair<int, int>> RegrasQuebra::preColocacao(const QString& texto) const {
  QVector<QPair<int, int>> r;
  const int campos = Conta_Separadores(texto, QStringLiteral(",")) + 1;
  for (int f = 1; f <= campos; ++f) {
    const QString c = Campo_Texto(texto, f, QStringLiteral(","));
    if (c.isEmpty()) continue;
    const double k = leadingNumber(c) - 1;
    if (!(k >= 0 && k < n_) || k != std::floor(k)) continue;
    const int p = static_cast<int>(lista_.indexOf(static_cast<int>(k)));
    if (p >= 0) r << qMakePair(p, static_cast<int>(k));
  }
  return r;
}

// A place named twice counts once; with n_ = 0 the answer is always false.
bool RegrasQuebra::preColocacaoCompleta(const QString& texto) const {
  QVector<bool> lugares(n_, false);
  for (const auto& [i, k] : preColocacao(texto)) lugares[k] = true;
  return n_ > 0 && !lugares.contains(false);
}

// Where rectangles share an edge, the lower index wins.
int RegrasQuebra::lugarNoPonto(double x, double y) const {
  for (int k = 0; k < lugares_.size(); ++k) {
    if (lugares_[k].contem(x, y)) return k;
  }
  return -1;
}

// An empty place holds -1, and celulaDe(-1) is -1, so any empty place makes this false.
bool RegrasQuebra::todasCertas() const {
  for (int j = 0; j < n_; ++j) {
    if (celulaDe(tags_[j]) != j) return false;
  }
  return true;
}

// The occupied or out-of-range check comes first. Mode 3's refusal returns before anything
// changes, so a refused cell alters no count. In modes 1 and 2 wrong cells may lie on a full
// board, so todasCertas is checked; in mode 3 only right cells are ever laid, so a full board is
// enough.
RegrasQuebra::Colocacao RegrasQuebra::coloca(int i, int k, int modo) {
  if (k < 0 || k >= tags_.size() || tags_[k] >= 0) return Colocacao::LugarOcupado;
  const bool certa = celulaDe(i) == k;
  if (modo == 3 && !certa) return Colocacao::Recusada;
  tags_[k] = i;
  ++nColocadas_;
  const bool completa = nColocadas_ == n_;
  if (modo == 1 || modo == 2) {
    if (!certa) return Colocacao::Errada;
    return completa && todasCertas() ? completou() : Colocacao::Colocada;
  }
  if (modo == 3) return completa ? completou() : Colocacao::Colocada;
  return Colocacao::Colocada;
}

RegrasQuebra::Colocacao RegrasQuebra::completou() {
  // A finished puzzle is one right answer: a cell taken out of it and laid
  // back finishes it again, and counted again it would mislead the report.
  if (completada_) return Colocacao::Colocada;
  completada_ = true;
  return Colocacao::Completa;
}

// For example, if place 2 holds image 5, this returns 5, empties the place and lowers the count.
// completada_ stays set, so finishing again brings no second right answer.
int RegrasQuebra::retira(int k) {
  if (k < 0 || k >= tags_.size() || tags_[k] < 0) return -1;
  const int i = tags_[k];
  tags_[k] = -1;
  --nColocadas_;
  return i;
}

}  // namespace tavelo::player
