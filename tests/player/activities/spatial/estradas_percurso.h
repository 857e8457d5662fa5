#pragma once
// Roads of the path as authors draw them, and the search pupil who walks them.
//
// The roads go every way over the play area (its edges included): free ones
// of a few points, roads out and back along one street (home again, or short
// of home), circuits round a block back to their start, roads that cross
// themselves, and snakes of one to ten bends across the picture.
//
// The search pupil starts where the pupil starts (the figure centred on the
// road's first point) and tries every key step and every short drag (the
// figure moved up to two units each way in one tick of the step timer), each
// judged by the path's own rules, over every state she can reach (where the
// figure stands, and the last reference point it reached), the states
// furthest along the road first: whether some walk completes the road. A
// road she cannot complete has all its reachable states tried.
#include <QPointF>
#include <QString>
#include <QStringList>

#include <rapidcheck.h>

#include <algorithm>
#include <cmath>
#include <queue>
#include <unordered_set>
#include <vector>

#include "player/activities/path/regras_percurso.h"
#include "player/activities/point_list/pontos.h"
#include "player/activities/spatial/numbers.h"

namespace tavelo::player::test {

// ---- Roads --------------------------------------------------------------------------

// A road drawn: its text and the shape it was drawn as.
struct EstradaSorteada {
  QString texto;
  const char* forma = "";
};

namespace estradas {

// A draw of lo to hi, both included, every value alike whatever the case's size.
inline int de(int lo, int hi) { return *rc::gen::resize(100, rc::gen::inRange(lo, hi + 1)); }
inline bool chance(int porCento) { return de(0, 99) < porCento; }

// A coordinate of the play area: now and then on its edge.
inline int coordenada() {
  switch (de(0, 9)) {
    case 0: return 0;
    case 1: return 100;
    default: return de(0, 100);
  }
}

inline QString texto(const std::vector<QPointF>& pontos, bool virgulas) {
  // Typed, now and then written with a decimal comma (the outline tool writes none).
  const bool virgula = virgulas && chance(20);
  QStringList t;
  for (const QPointF& p : pontos) {
    QString x = QString::number(p.x()), y = QString::number(p.y());
    if (virgula) {
      x.replace(QLatin1Char('.'), QLatin1Char(','));
      y.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    t << x + QLatin1Char('/') + y;
  }
  return t.join(QLatin1Char('&'));
}

// The point a fraction t of the way from a to b, to a tenth of a unit.
inline QPointF entre(QPointF a, QPointF b, double t) {
  const QPointF p = a + (b - a) * t;
  return {std::round(p.x() * 10) / 10, std::round(p.y() * 10) / 10};
}

}  // namespace estradas

// A road of any of the shapes, typed (a decimal comma now and then) or not.
inline EstradaSorteada estradaSorteada(bool digitada = true) {
  using namespace estradas;
  const auto ponto = [] { return QPointF(coordenada(), coordenada()); };
  std::vector<QPointF> p;
  switch (de(0, 5)) {
    case 0: {
      // Two to six points anywhere.
      const int n = de(2, 6);
      for (int k = 0; k < n; ++k) p.push_back(ponto());
      return {texto(p, digitada), "free"};
    }
    case 1: {
      // Out along a street of one to three points and back: home again, short
      // of home, or to and fro more than once.
      const int n = de(2, 4);
      for (int k = 0; k < n; ++k) p.push_back(ponto());
      const std::vector<QPointF> ida = p;
      switch (de(0, 2)) {
        case 0:
          for (int k = n - 2; k >= 0; --k) p.push_back(ida[size_t(k)]);
          break;
        case 1:
          for (int k = n - 2; k >= 1; --k) p.push_back(ida[size_t(k)]);
          p.push_back(entre(ida[1], ida[0], de(1, 9) / 10.0));
          break;
        default:
          p = {ida[0], ida[1], entre(ida[0], ida[1], de(1, 4) / 10.0),
               entre(ida[0], ida[1], de(6, 9) / 10.0)};
          break;
      }
      return {texto(p, digitada), "out and back"};
    }
    case 2: {
      // Round a block (a rectangle or any three to five corners) back to its start.
      if (chance(50)) {
        const int x1 = de(0, 60), y1 = de(0, 60), x2 = de(x1 + 5, 100), y2 = de(y1 + 5, 100);
        p = {{double(x1), double(y1)},
             {double(x2), double(y1)},
             {double(x2), double(y2)},
             {double(x1), double(y2)}};
        if (chance(50)) std::reverse(p.begin(), p.end());
      } else {
        const int n = de(3, 5);
        for (int k = 0; k < n; ++k) p.push_back(ponto());
      }
      p.push_back(p.front());
      return {texto(p, digitada), "circuit"};
    }
    case 3: {
      // Across, up, back, and down across the first leg.
      const int y0 = de(20, 80), x0 = de(0, 30), x1 = de(x0 + 20, 100), xc = de(x0 + 5, x1 - 5);
      const int y1 = chance(50) ? de(y0 + 5, 100) : de(0, y0 - 5);
      const int y2 = y1 > y0 ? de(0, y0 - 5) : de(y0 + 5, 100);
      p = {{double(x0), double(y0)},
           {double(x1), double(y0)},
           {double(x1), double(y1)},
           {double(xc), double(y1)},
           {double(xc), double(y2)}};
      return {texto(p, digitada), "crossing"};
    }
    default: {
      // A snake of one to ten bends, across the picture or up it.
      const int bends = de(1, 10);
      const bool deitada = chance(50);
      const int a = de(0, 30), b = de(70, 100);
      const int inicio = de(0, 30);
      const int passo = de(3, std::max(3, (100 - inicio) / (bends + 1)));
      for (int k = 0; k <= bends; ++k) {
        const double ao = inicio + k * passo;
        const double x1 = k % 2 == 0 ? a : b, x2 = k % 2 == 0 ? b : a;
        p.push_back(deitada ? QPointF(x1, ao) : QPointF(ao, x1));
        p.push_back(deitada ? QPointF(x2, ao) : QPointF(ao, x2));
      }
      return {texto(p, digitada), bends >= 7 ? "long snake" : "snake"};
    }
  }
}

// The points a road needs for one every 10 units at most, as the author drew
// it: each segment halved, and its halves again, until no piece is longer.
inline int pontosNecessarios(const QString& estrada) {
  const QList<QPointF> p = RegrasPercurso::leCaminho(estrada);
  long long n = p.size();
  for (qsizetype k = 1; k < p.size(); ++k) {
    const double comprimento = std::hypot(p[k].x() - p[k - 1].x(), p[k].y() - p[k - 1].y());
    long long pedacos = 1;
    while (comprimento / double(pedacos) > 10) pedacos *= 2;
    n += pedacos - 1;
  }
  return int(std::min<long long>(n, 1 << 30));
}

// ---- The search pupil -------------------------------------------------------------------

struct Busca {
  bool completo = false;  // some walk completed the path
  int maisLonge = 0;      // the furthest reference point any walk reached
  int estados = 0;        // the states seen
};

// From a state of play (the figure where it stands, the last reference point
// reached) over the reference path as play keeps it.
inline Busca buscaPercurso(const pontos& referencia, const RegrasPercurso::Estado& inicio) {
  const auto chave = [](const RegrasPercurso::Estado& e) {
    const long long l = std::llround(e.figura.Left * 1000), t = std::llround(e.figura.Top * 1000);
    return (l * 1000003LL + t) * 131LL + e.ultimoIndice;
  };
  pontos ref([](const QString&) {});
  ref.Seta_Nro_Pontos(referencia.capacidade());
  for (int i = 1; i <= referencia.Num(); ++i) ref.Inclui_Ponto(referencia.X(i), referencia.Y(i));
  // The pupil's own path plays no part in the judgement: emptied at every step.
  pontos aluno([](const QString&) {});
  aluno.Seta_Nro_Pontos(8);

  Busca b;
  std::unordered_set<long long> vistos;
  // The states to try, furthest along first, in the order found.
  struct NaFila {
    RegrasPercurso::Estado e;
    long long ordem;
    bool operator<(const NaFila& o) const {
      return e.ultimoIndice != o.e.ultimoIndice ? e.ultimoIndice < o.e.ultimoIndice : ordem > o.ordem;
    }
  };
  std::priority_queue<NaFila> fila;
  long long achados = 0;
  vistos.insert(chave(inicio));
  fila.push({inicio, achados++});
  const auto segue = [&](RegrasPercurso::Estado e, int d, const RegrasPercurso::Arrasto* arrasto) {
    aluno.Zera_Pontos();
    const RegrasPercurso::Passo r = RegrasPercurso::passo(d, e, ref, aluno, arrasto);
    if (r.completo) b.completo = true;
    b.maisLonge = std::max(b.maisLonge, e.ultimoIndice);
    if (vistos.insert(chave(e)).second) fila.push({e, achados++});
  };
  while (!fila.empty() && !b.completo) {
    const RegrasPercurso::Estado e = fila.top().e;
    fila.pop();
    ++b.estados;
    for (int d = 1; d <= 9 && !b.completo; ++d)
      if (d != 5) segue(e, d, nullptr);
    // A drag starts from the figure's place in whole units, where the pupil's
    // pointer holds it over the play area.
    const int l = spatial::wholeNumber(e.figura.Left), t = spatial::wholeNumber(e.figura.Top);
    for (int dy = -2; dy <= 2 && !b.completo; ++dy) {
      for (int dx = -2; dx <= 2 && !b.completo; ++dx) {
        const RegrasPercurso::Arrasto a{l + dx, t + dy};
        const double cx = a.mouseX + e.figura.Width / 2, cy = a.mouseY + e.figura.Height / 2;
        if (cx < 0 || cx > 100 || cy < 0 || cy > 100) continue;
        segue(e, 0, &a);
      }
    }
  }
  return b;
}

// A road walked from its start by a figure of that size (play units).
inline Busca buscaPercurso(const QString& estrada, double largura, double altura) {
  pontos ref([](const QString&) {});
  ref.Seta_Nro_Pontos(RegrasPercurso::kPontosReferencia);
  RegrasPercurso::montaReferencia(estrada, ref);
  RegrasPercurso::Estado e;
  const QPointF inicio = RegrasPercurso::leCaminho(estrada).value(0);
  e.figura = {inicio.x() - largura / 2, 100 - inicio.y() - altura / 2, largura, altura};
  e.maximoPC = 100;
  e.passoPC = RegrasPercurso::passoProgresso(100, ref.Num());
  return buscaPercurso(ref, e);
}

}  // namespace tavelo::player::test
