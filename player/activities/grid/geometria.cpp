/*
 * Turns a lesson's size header into row and column counts, refuses grids beyond MaxCelulas, gives
 * each lesson type's layout, and fits the cells' font. Geometria stores counts and pitch set by
 * dimensiona; its place methods convert between 1-based cell numbers, rows, columns and twips, and
 * return 0 while there are no columns.
 */
#include "player/activities/grid/geometria.h"

#include <algorithm>
#include <cmath>

#include "common/lesson/lesson_numbers.h"
#include "common/util/text_routines.h"

namespace tavelo::player::grade {

namespace {

int contagem(const QString& parte) {
  const std::optional<std::int16_t> n = lesson::toInt16(leadingNumber(parte));
  // A header part with no readable 16-bit number, or a count below 1, falls back to 10.
  return !n || *n < 1 ? 10 : *n;
}

}  // namespace

Tamanho tamanhoDoCabecalho(const QString& texto) {
  // Split at the first '/': with no slash the whole text is the rows and the columns fall back to
  // 10.
  const qsizetype barra = texto.indexOf(QLatin1Char('/'));
  const QString linhas = barra < 0 ? texto : texto.left(barra);
  const QString colunas = barra < 0 ? QString() : texto.mid(barra + 1);
  return {contagem(linhas), contagem(colunas)};
}

QString recusaDoTamanho(const Tamanho& t) {
  // The product is taken in 64 bits, so 200 by 200 (40000) is refused without overflowing.
  if (qint64(t.linhas) * t.colunas <= MaxCelulas) return QString();
  return QStringLiteral(
             "A grade de %1 linhas por %2 colunas tem mais células do que uma grade pode ter (%3).")
      .arg(t.linhas)
      .arg(t.colunas)
      .arg(MaxCelulas);
}

Disposicao disposicaoDoTipo(int tipo) {
  if (tipo == 1) return {LarguraExtendida, QPointF(3120, 6720), QPointF(3120 + 2535 + 200, 6720)};
  return {LarguraNormal, QPointF(9120, 3180), QPointF(9120, 3780)};
}

QPointF btFimMontagem(bool extendido) { return extendido ? QPointF(4620, 6720) : QPointF(9120, 3180); }

void Geometria::dimensiona(int linhas, int colunas, double larguraFundo, double alturaFundo) {
  linhas_ = linhas;
  colunas_ = colunas;
  larguraFundo_ = larguraFundo;
  alturaFundo_ = alturaFundo;
  // Zero counts give zero pitch, which Celula_Do_Ponto treats as no grid.
  altura_ = linhas > 0 ? alturaFundo / linhas : 0;
  largura_ = colunas > 0 ? larguraFundo / colunas : 0;
}

double Geometria::Celula_Left(int i) const {
  if (colunas_ <= 0) return 0;
  // With 5 columns, cell 7 gives m 2 and left 1*largura; cell 10 gives m 0, the last column,
  // 4*largura.
  const int m = i % colunas_;
  return m >= 1 ? (m - 1) * largura_ : (colunas_ - 1) * largura_;
}

double Geometria::Celula_Top(int i) const {
  if (colunas_ <= 0) return 0;
  const int q = i / colunas_;
  // With 5 columns, cell 7 gives q 1 and cell 10 gives q 2 less one, so both sit one row-pitch
  // down.
  return i % colunas_ > 0 ? q * altura_ : (q - 1) * altura_;
}

QRectF Geometria::retangulo(int i) const {
  return QRectF(Celula_Left(i), Celula_Top(i), largura_ + SobraCelula, altura_ + SobraCelula);
}

int Geometria::Celula_Do_Ponto(double x, double y) const {
  if (linhas_ <= 0 || colunas_ <= 0 || largura_ <= 0 || altura_ <= 0) return 0;
  // Points outside the picture are clamped to the nearest edge cell.
  const int coluna = std::clamp(static_cast<int>(std::floor(x / largura_)), 0, colunas_ - 1);
  const int linha = std::clamp(static_cast<int>(std::floor(y / altura_)), 0, linhas_ - 1);
  return Raster(linha + 1, coluna + 1);
}

int Geometria::linhaDe(int i) const { return colunas_ > 0 ? (i - 1) / colunas_ + 1 : 0; }

int Geometria::colunaDe(int i) const { return colunas_ > 0 ? (i - 1) % colunas_ + 1 : 0; }

int Ceil(double x) {
  const double w = std::floor(x);
  // Ceil(2.0) is 2, Ceil(2.1) is 3, Ceil(-1.5) is -1.
  return static_cast<int>(w != x ? w + 1 : x);
}

int tamanhoDaFonte(double alturaCelula, const std::function<double(int pontos)>& alturaDaLinha) {
  int pontos = 20;
  while (pontos > 1 && alturaDaLinha(pontos) > 0.9 * alturaCelula) --pontos;
  return pontos;
}

}  // namespace tavelo::player::grade
