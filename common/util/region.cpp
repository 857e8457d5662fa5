#include "common/util/region.h"

#include <QList>
#include <QStringList>

#include <algorithm>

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
