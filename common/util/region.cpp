#include "common/util/region.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "common/util/text_routines.h"

namespace tavelo {
namespace {

// The record of crossings of the two lines through the point, newest first. A
// crossing straight back over the same half-line cancels; four alternating
// crossings are one full turn around the point and flip the answer.
class Voltas {
 public:
  void registra(int c) {
    QList<int> s{c};
    s += k_;
    if (s.size() >= 3 && s[0] == c && s[1] == c && s[2] == 3 - c) s.remove(0, 2);
    if (s.size() >= 4 && ((s[0] == 2 && s[1] == 1 && s[2] == 2 && s[3] == 1) ||
                          (s[0] == 1 && s[1] == 2 && s[2] == 1 && s[3] == 2))) {
      dentro_ = !dentro_;
      s.remove(0, 4);
    }
    k_ = s.mid(0, 5);
  }
  bool dentro() const { return dentro_; }

 private:
  QList<int> k_;
  bool dentro_ = false;
};

float numero(const QString& t) { return static_cast<float>(Valor_Decimal(Apara(t))); }

}  // namespace

RegiaoLida::RegiaoLida(const QString& regiao) {
  if (!regiao.contains(QLatin1Char('&'))) return;
  const QStringList pontos = regiao.left(kMaxTexto).split(QLatin1Char('&'));
  for (int i = 0; i < pontos.size(); ++i) {
    const QString& p = pontos[i];
    if (i == pontos.size() - 1 && p.isEmpty()) break;
    const qsizetype barra = p.indexOf(QLatin1Char('/'));
    if (barra < 0) {
      v_.append({numero(p), 0.0f});
    } else {
      v_.append({numero(p.left(barra)), numero(p.mid(barra + 1))});
    }
  }
}

bool pointInRegion(const QString& regiao, float px, float py) { return RegiaoLida(regiao).contem(px, py); }

bool RegiaoLida::contem(float px, float py) const {
  const QList<Vertice>& v = v_;
  if (v.isEmpty()) return false;

  Voltas voltas;
  auto aresta = [&](const Vertice& a, const Vertice& b) {
    const bool direitaA = a.x > px, direitaB = b.x > px;
    const bool acimaA = a.y > py, acimaB = b.y > py;
    if (direitaA == direitaB && acimaA == acimaB) return;
    if (acimaA == acimaB) {
      voltas.registra(1);
    } else if (direitaA == direitaB) {
      voltas.registra(2);
    } else {
      const double inclinacao = (double(b.y) - double(a.y)) / (double(b.x) - double(a.x));
      const float yc = static_cast<float>((double(px) - double(a.x)) * inclinacao + double(a.y));
      int c = yc > py ? 1 : 2;
      if (b.y > a.y) c = 3 - c;
      voltas.registra(c);
      voltas.registra(3 - c);
    }
  };
  for (int i = 0; i + 1 < v.size(); ++i) aresta(v[i], v[i + 1]);
  const Vertice& ultimo = v.last();
  if (!(ultimo.x == v.first().x && ultimo.y == v.first().y)) aresta(ultimo, v.first());
  return voltas.dentro();
}

bool RegiaoLida::contemNaGrade(const QList<float>& xs, const QList<float>& ys) const {
  const QList<Vertice>& v = v_;
  if (v.isEmpty() || xs.isEmpty()) return false;
  // No point outside the vertices' bounds lies inside: only the rows and
  // columns within them are tried (all of them when a vertex is no number).
  double x0 = -INFINITY, x1 = INFINITY, y0 = -INFINITY, y1 = INFINITY;
  if (std::all_of(v.begin(), v.end(),
                  [](const Vertice& p) { return std::isfinite(p.x) && std::isfinite(p.y); })) {
    x0 = x1 = v.first().x;
    y0 = y1 = v.first().y;
    for (const Vertice& p : v) {
      x0 = std::min<double>(x0, p.x);
      x1 = std::max<double>(x1, p.x);
      y0 = std::min<double>(y0, p.y);
      y1 = std::max<double>(y1, p.y);
    }
  }
  const auto coluna = [&](double x) {
    return static_cast<qsizetype>(std::lower_bound(xs.begin(), xs.end(), x) - xs.begin());
  };
  const qsizetype primeira = coluna(x0);
  const qsizetype fim = static_cast<qsizetype>(std::upper_bound(xs.begin(), xs.end(), x1) - xs.begin());
  if (primeira >= fim) return false;
  // The rows within the bounds, those through the middle first: a region
  // that holds points mostly holds them there, and the search ends early.
  QList<float> linhas;
  for (const float py : ys)
    if (py >= y0 && py <= y1) linhas << py;
  const double meio = std::isfinite(y0) && std::isfinite(y1) ? (y0 + y1) / 2 : 0;
  std::stable_sort(linhas.begin(), linhas.end(),
                   [&](float a, float b) { return std::abs(a - meio) < std::abs(b - meio); });
  QList<double> marcos;
  QList<qsizetype> colunas;
  for (const float py : linhas) {
    marcos.clear();
    colunas.clear();
    bool todas = false;
    for (qsizetype i = 0; i < v.size() && !todas; ++i) {
      const Vertice& a = v[i];
      const Vertice& b = v[(i + 1) % v.size()];
      marcos << a.x;
      if ((a.y > py) == (b.y > py) || a.x == b.x) continue;
      const double dx = double(b.x) - double(a.x), dy = double(b.y) - double(a.y);
      // An edge almost along the row flips where rounding says, anywhere along it.
      todas = std::abs(dy) < 1e-3 * std::abs(dx);
      marcos << double(a.x) + (double(py) - double(a.y)) * dx / dy;
    }
    if (!todas) {
      marcos.removeIf([](double m) { return !std::isfinite(m); });
      std::sort(marcos.begin(), marcos.end());
      // The first column past each place tries the stretch up to the next;
      // its neighbours, a place that rounding moved by a little.
      for (const double m : marcos) {
        const qsizetype c = coluna(m);
        for (qsizetype k = std::max(c - 2, primeira); k <= c + 1 && k < fim; ++k) colunas << k;
      }
      std::sort(colunas.begin(), colunas.end());
      colunas.erase(std::unique(colunas.begin(), colunas.end()), colunas.end());
      // Past a few per column, trying them all costs less.
      todas = colunas.size() * 2 > fim - primeira;
    }
    if (todas) {
      for (qsizetype c = primeira; c < fim; ++c)
        if (contem(xs[c], py)) return true;
    } else {
      for (const qsizetype c : colunas)
        if (contem(xs[c], py)) return true;
    }
  }
  return false;
}

bool regionHoldsPoints(const QString& regiao) { return RegiaoLida(regiao).temPontos(); }

bool RegiaoLida::temPontos() const {
  const QList<Vertice>& v = v_;
  if (v.size() < 3) return false;
  float x0 = v.first().x, x1 = x0, y0 = v.first().y, y1 = y0;
  for (const Vertice& p : v) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (!(x1 > x0) || !(y1 > y0)) return false;
  // The centres of a 64 x 64 grid over the bounding box.
  constexpr int kPassos = 64;
  for (int i = 0; i < kPassos; ++i) {
    const float x = x0 + (x1 - x0) * (i + 0.5f) / kPassos;
    for (int j = 0; j < kPassos; ++j) {
      if (contem(x, y0 + (y1 - y0) * (j + 0.5f) / kPassos)) return true;
    }
  }
  return false;
}

}  // namespace tavelo
