#include "player/core/services/coordinates.h"

#include <QCursor>
#include <QWidget>

#include <array>
#include <cmath>
#include <vector>

#include "player/core/services/numero.h"

namespace tavelo::player {

float Perc_X(float x, float largura) {
  const float q = x / largura;
  return q * 100.0f;
}

float Perc_Y(float y, float altura) {
  const float q = y / altura;
  const float p = q * 100.0f;
  return 100.0f - p;
}

float Perc_X2(float pct, float largura) {
  const float q = pct / 100.0f;
  return q * largura;
}

float Perc_Y2(float pct, float altura) {
  // The difference goes into the division unrounded, as the lessons were measured.
  const float q = static_cast<float>((100.0 - static_cast<double>(pct)) / 100.0);
  return q * altura;
}

namespace {
float larguraTwips(const QWidget* c) { return static_cast<float>(c->width() * TwipsPorPixel); }
float alturaTwips(const QWidget* c) { return static_cast<float>(c->height() * TwipsPorPixel); }
}  // namespace

float Perc_X(float x, const QWidget* controle) { return Perc_X(x, larguraTwips(controle)); }
float Perc_Y(float y, const QWidget* controle) { return Perc_Y(y, alturaTwips(controle)); }
float Perc_X2(float pct, const QWidget* controle) { return Perc_X2(pct, larguraTwips(controle)); }
float Perc_Y2(float pct, const QWidget* controle) { return Perc_Y2(pct, alturaTwips(controle)); }

QString Regiao_Contorno(const QString& contorno) {
  const int arroba = contorno.indexOf(QLatin1Char('@'));
  return arroba < 0 ? contorno : contorno.left(arroba);
}

namespace {

struct Vertice {
  float x;
  float y;
};

std::vector<Vertice> vertices(const QString& regiao) {
  QStringList pontos = regiao.split(QLatin1Char('&'));
  if (!pontos.isEmpty() && pontos.last().isEmpty()) pontos.removeLast();
  std::vector<Vertice> v;
  v.reserve(pontos.size());
  for (const QString& p : pontos) {
    const int barra = p.indexOf(QLatin1Char('/'));
    const QString x = barra < 0 ? p : p.left(barra);
    const QString y = barra < 0 ? QString() : p.mid(barra + 1);
    v.push_back({static_cast<float>(detail::valorDecimal(x.trimmed())),
                 static_cast<float>(detail::valorDecimal(y.trimmed()))});
  }
  return v;
}

// The crossings of the two lines through the point, newest first. Crossing the
// same half-line back and forth cancels; four alternating crossings are a turn.
class Cruzamentos {
 public:
  void registra(int c) {
    std::array<int, 6> s{};
    int n = 0;
    s[n++] = c;
    for (int i = 0; i < tamanho_; ++i) s[n++] = k_[i];
    int inicio = 0;
    if (n >= 3 && s[0] == c && s[1] == c && s[2] == 3 - c) inicio = 2;
    if (n - inicio >= 4) {
      const bool alterna12 = s[inicio] == 1 && s[inicio + 1] == 2 && s[inicio + 2] == 1 && s[inicio + 3] == 2;
      const bool alterna21 = s[inicio] == 2 && s[inicio + 1] == 1 && s[inicio + 2] == 2 && s[inicio + 3] == 1;
      if (alterna12 || alterna21) {
        dentro_ = !dentro_;
        inicio += 4;
      }
    }
    tamanho_ = std::min(n - inicio, 5);
    for (int i = 0; i < tamanho_; ++i) k_[i] = s[inicio + i];
  }
  bool dentro() const { return dentro_; }

 private:
  std::array<int, 5> k_{};
  int tamanho_ = 0;
  bool dentro_ = false;
};

}  // namespace

bool Dentro_Poligono(const QString& regiao, float px, float py) {
  if (!regiao.contains(QLatin1Char('&'))) return false;
  const std::vector<Vertice> v = vertices(regiao);
  const size_t n = v.size();
  if (n < 2) return false;

  Cruzamentos k;
  auto aresta = [&](const Vertice& a, const Vertice& b) {
    const bool direitaA = a.x > px, direitaB = b.x > px;
    const bool acimaA = a.y > py, acimaB = b.y > py;
    const bool mudaH = direitaA != direitaB, mudaV = acimaA != acimaB;
    if (!mudaH && !mudaV) return;
    if (mudaH && !mudaV) {
      k.registra(1);
    } else if (!mudaH && mudaV) {
      k.registra(2);
    } else {
      const double inclinacao = (static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x);
      const float yc = static_cast<float>((static_cast<double>(px) - a.x) * inclinacao + a.y);
      int c = yc > py ? 1 : 2;
      if (b.y > a.y) c = 3 - c;
      k.registra(c);
      k.registra(3 - c);
    }
  };
  for (size_t i = 0; i + 1 < n; ++i) aresta(v[i], v[i + 1]);
  const Vertice& ultimo = v[n - 1];
  if (!(ultimo.x == v[0].x && ultimo.y == v[0].y)) aresta(ultimo, v[0]);
  return k.dentro();
}

void Aponta_Controle(const QWidget* controle) {
  if (!controle) return;
  const QRect r(controle->mapToGlobal(QPoint(0, 0)), controle->size());
  // The original rounded the centre of its window rectangle, halves to even.
  const double cx = (r.left() + r.left() + r.width()) / 2.0;
  const double cy = (r.top() + r.top() + r.height()) / 2.0;
  QCursor::setPos(static_cast<int>(std::nearbyint(cx)), static_cast<int>(std::nearbyint(cy)));
}

}  // namespace tavelo::player
