/*
 * Converts a figure's rectangle in twips to and from its stored text " x1/y1&x2/y2" through
 * Perc_X/Perc_Y and Perc_X2/Perc_Y2, and chooses where a newly inserted figure goes on the grid's
 * free cells. It also gives the four resize handles, the rectangle a handle drag produces and the
 * rectangle of a moved figure. Each function works only on its arguments; bordas yields the handle
 * squares in the order 1 to 4 that redimensiona's k refers to.
 */
#include "player/activities/grid/figuras.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

#include "player/core/activity_contract.h"

namespace tavelo::player::grade {

namespace {

// Whole numbers by the nearest, halves to the even one.
double arredonda(double v) { return std::nearbyint(v); }

// The blank is added for zero as well as positive values when asked: numero(5, true) gives " 5",
// numero(-3, true) gives "-3".
QString numero(int v, bool comBranco) {
  return v >= 0 && comBranco ? QLatin1Char(' ') + QString::number(v) : QString::number(v);
}

}  // namespace

QString textoRetangulo(const QRectF& f, double larguraFundo, double alturaFundo) {
  const float w = static_cast<float>(larguraFundo), h = static_cast<float>(alturaFundo);
  // Corners are the left/top edge and the left+width/top+height edge; floor, not truncation, so a
  // converted -0.5 becomes -1.
  const int x1 = static_cast<int>(std::floor(Perc_X(static_cast<float>(f.left()), w)));
  const int y1 = static_cast<int>(std::floor(Perc_Y(static_cast<float>(f.top()), h)));
  const int x2 = static_cast<int>(std::floor(Perc_X(static_cast<float>(f.left() + f.width()), w)));
  const int y2 = static_cast<int>(std::floor(Perc_Y(static_cast<float>(f.top() + f.height()), h)));
  return numero(x1, true) + QLatin1Char('/') + numero(y1, false) + QLatin1Char('&') + numero(x2, false) +
         QLatin1Char('/') + numero(y2, false);
}

std::optional<QRectF> retanguloDoTexto(const QString& texto, double larguraFundo, double alturaFundo) {
  // Anchored at the start only, so text after the fourth number is ignored; blanks may surround
  // '/' and '&', and each number may be negative and carry a decimal part.
  static const QRegularExpression forma(QStringLiteral(
      "^\\s*(-?\\d+(?:\\.\\d*)?)\\s*/\\s*(-?\\d+(?:\\.\\d*)?)\\s*&\\s*(-?\\d+(?:\\.\\d*)?)\\s*/"
      "\\s*(-?\\d+(?:\\.\\d*)?)"));
  const QRegularExpressionMatch m = forma.match(texto);
  if (!m.hasMatch()) return std::nullopt;
  const float w = static_cast<float>(larguraFundo), h = static_cast<float>(alturaFundo);
  // Each number is floored before conversion, so "12.7" counts as 12.
  auto n = [&](int i) { return static_cast<float>(std::floor(m.captured(i).toDouble())); };
  const float esquerda = Perc_X2(n(1), w), topo = Perc_Y2(n(2), h);
  const float largura = Perc_X2(n(3), w) - esquerda, altura = Perc_Y2(n(4), h) - topo;
  return QRectF(esquerda, topo, largura, altura);
}

std::optional<QString> retanguloDaFiguraNova(const QSizeF& figura, int celula, const Geometria& g,
                                             const std::function<bool(int celula)>& ocupada) {
  const int linhas = g.Linhas(), colunas = g.Colunas();
  // Rejects an empty grid, a cell number outside 1..Celulas, and a cell that is itself occupied.
  if (linhas < 1 || colunas < 1 || celula < 1 || celula > g.Celulas() || ocupada(celula)) return std::nullopt;
  const double W = g.larguraFundo(), H = g.alturaFundo();
  if (W <= 0 || H <= 0 || figura.width() <= 0 || figura.height() <= 0) return std::nullopt;
  const int r0 = g.linhaDe(celula), c0 = g.colunaDe(celula);
  auto livre = [&](int r, int c) { return !ocupada(g.Raster(r, c)); };
  // Each row's run of free cells through column c0 (empty when (r, c0) is taken).
  std::vector<int> de(size_t(linhas) + 1, 0), ate(size_t(linhas) + 1, -1);
  // For each row, the free run is widened left and right from c0 one cell at a time; a row whose
  // c0 cell is occupied keeps de 0 and ate -1, which ends the block searches below.
  for (int r = 1; r <= linhas; ++r) {
    if (!livre(r, c0)) continue;
    int a = c0, b = c0;
    while (a > 1 && livre(r, a - 1)) --a;
    while (b < colunas && livre(r, b + 1)) ++b;
    de[size_t(r)] = a;
    ate[size_t(r)] = b;
  }
  // The figure's size and the clicked corner in percent (y from the bottom).
  const double fw = 100 * figura.width() / W, fh = 100 * figura.height() / H;
  const double cantoX = 100 * (c0 - 1) * g.LarguraCelula() / W;
  const double cantoY = 100 - 100 * (r0 - 1) * g.AlturaCelula() / H;
  struct Escolha {
    double area = -1, distancia = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  } melhor;
  // r1 climbs from the clicked row and r2 descends from r1, both stopping at a row without a run;
  // a and b narrow to the intersection of the runs, so each block r1..r2 by a..b is all free and
  // holds column c0.
  for (int r1 = r0; r1 >= 1 && ate[size_t(r1)] >= 0; --r1) {
    int a = 1, b = colunas;
    for (int r2 = r1; r2 <= linhas && ate[size_t(r2)] >= 0; ++r2) {
      a = std::max(a, de[size_t(r2)]);
      b = std::min(b, ate[size_t(r2)]);
      // Blocks not reaching down to the clicked row are skipped, so every candidate contains the
      // clicked cell.
      if (r2 < r0) continue;
      // The block's edges in whole percent, rounded inwards.
      const int px1 = static_cast<int>(std::ceil(100 * (a - 1) * g.LarguraCelula() / W - 1e-9));
      const int px2 = static_cast<int>(std::floor(100 * b * g.LarguraCelula() / W + 1e-9));
      const int py1 = static_cast<int>(std::floor(100 - 100 * (r1 - 1) * g.AlturaCelula() / H + 1e-9));
      const int py2 = static_cast<int>(std::ceil(100 - 100 * r2 * g.AlturaCelula() / H - 1e-9));
      if (px2 - px1 < 1 || py1 - py2 < 1) continue;
      // Shrinks to fit keeping proportions, never enlarges: fw 50, fh 40 in a 30-by-60 block give
      // escala 0.6, so w 30 and h 24.
      const double escala = std::min({1.0, (px2 - px1) / fw, (py1 - py2) / fh});
      const int w = std::clamp(static_cast<int>(std::floor(fw * escala + 1e-9)), 1, px2 - px1);
      const int h = std::clamp(static_cast<int>(std::floor(fh * escala + 1e-9)), 1, py1 - py2);
      Escolha e;
      e.area = double(w) * h;
      // The clicked corner is pulled inside the block so the whole figure fits; y1 is the top,
      // hence y2 = y1 - h.
      e.x1 = std::clamp(static_cast<int>(std::ceil(cantoX - 1e-9)), px1, px2 - w);
      e.y1 = std::clamp(static_cast<int>(std::floor(cantoY + 1e-9)), py2 + h, py1);
      e.x2 = e.x1 + w;
      e.y2 = e.y1 - h;
      e.distancia = std::abs(e.x1 - cantoX) + std::abs(e.y1 - cantoY);
      // The largest area wins, then the nearer corner by the distance measured above; on an exact
      // tie the earlier block stays.
      if (e.area > melhor.area || (e.area == melhor.area && e.distancia < melhor.distancia)) melhor = e;
    }
  }
  // Area stays -1 when every block was under one percent wide or high.
  if (melhor.area < 0) return std::nullopt;
  return numero(melhor.x1, true) + QLatin1Char('/') + numero(melhor.y1, false) + QLatin1Char('&') +
         numero(melhor.x2, false) + QLatin1Char('/') + numero(melhor.y2, false);
}

std::array<QRectF, 4> bordas(const QRectF& f) {
  const double w = LadoBorda, h = LadoBorda;
  // Left and right handles are centred vertically and top and bottom handles horizontally, each
  // just outside the figure.
  const double meioY = f.top() + (f.height() - h) / 2, meioX = f.left() + (f.width() - w) / 2;
  return {QRectF(f.left() - w, meioY, w, h), QRectF(f.left() + f.width(), meioY, w, h),
          QRectF(meioX, f.top() - h, w, h), QRectF(meioX, f.top() + f.height(), w, h)};
}

QRectF redimensiona(const QRectF& f, int k, const QRectF& borda, double x, double y) {
  QRectF r = f;
  const double w = borda.width(), h = borda.height();
  switch (k) {
    case 1: {
      // The right edge stays fixed; the new left is the pointer's place (handle left plus x)
      // shifted by half a handle, capped so the width never drops below LadoBorda: with direita
      // 3000, a left of 2900 becomes 2805.
      const double direita = std::trunc(f.left()) + f.width();
      const double esquerda = std::min(arredonda(w / 2 + borda.left() + x), direita - LadoBorda);
      r.setLeft(esquerda);
      r.setWidth(direita - esquerda);
      break;
    }
    // Width changes by x less half the handle: a 195-wide handle gives 98 (97.5 rounded to even),
    // so x 150 adds 52.
    case 2: r.setWidth(std::max(f.width() + arredonda(x - arredonda(w / 2)), LadoBorda)); break;
    case 3: {
      const double baixo = std::trunc(f.top()) + f.height();
      const double topo = std::min(arredonda(h / 2 + borda.top() + y), baixo - LadoBorda);
      r.setTop(topo);
      r.setHeight(baixo - topo);
      break;
    }
    case 4: r.setHeight(std::max(f.height() + arredonda(y - arredonda(h / 2)), LadoBorda)); break;
    // Any k outside 1 to 4 returns the figure unchanged.
    default: break;
  }
  return r;
}

QRectF arrasta(const QRectF& f, double x, double y, double deslocX, double deslocY) {
  // The figure moves by the pointer's position less the offsets, so the point held stays under the
  // pointer.
  return f.translated(x - deslocX, y - deslocY);
}

}  // namespace tavelo::player::grade
