/*
 * Keeps points in a vector whose slot 0 is never part of the list, so points 1..Num() sit at their
 * own indices. Insertions shift later points up, and a full list refuses the point. A Lote held
 * for the length of an operation collects those refusals into one report when the outermost Lote
 * ends. Interpola and Interpola_P insert midpoints until segments are short. The nearest-point
 * searches are the linear scans that the path rules use to judge a step.
 */
#include "player/activities/point_list/pontos.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/util/msgbox.h"

namespace tavelo::player {

// Passes an empty reporter, which the other constructor replaces with a message box.
pontos::pontos() : pontos(Reporter{}) {}

pontos::pontos(Reporter aviso) : aviso_(std::move(aviso)) {
  if (!aviso_) aviso_ = [](const QString& texto) { MsgBox(texto); };
}

void pontos::Seta_Nro_Pontos(int n) {
  if (n < 0) n = 0;
  // One slot more than n, because slot 0 is kept outside the list; shrinking also cuts Num() to n.
  pontos_.resize(static_cast<std::size_t>(n) + 1);
  capacidade_ = n;
  if (num_ > n) num_ = n;
}

float pontos::X(int i) const { return dentro(i) ? pontos_[static_cast<std::size_t>(i)].x : 0.0f; }
float pontos::Y(int i) const { return dentro(i) ? pontos_[static_cast<std::size_t>(i)].y : 0.0f; }

void pontos::Seta(int i, float x, float y) {
  if (dentro(i)) pontos_[static_cast<std::size_t>(i)] = {x, y};
}

bool pontos::Inclui_Ponto(int& p, float x, float y) {
  // Any p outside 0..num_ means append, and the caller sees that through the reference.
  if (p > num_ || p < 0) p = 0;
  // Inside a Lote the refusal is only noted, for the Lote's end to report; outside one it is
  // reported at once.
  if (num_ >= capacidade_) {
    if (lote_ > 0) {
      recusou_ = true;
    } else {
      aviso_(semEspaco());
    }
    return false;
  }
  if (p == 0) {
    ++num_;
    pontos_[static_cast<std::size_t>(num_)] = {x, y};
    return true;
  }
  // Copies from the last point down so each point moves before it is overwritten; slot num_ + 1
  // exists because num_ is below the room here.
  for (int j = num_; j >= p; --j)
    pontos_[static_cast<std::size_t>(j) + 1] = pontos_[static_cast<std::size_t>(j)];
  ++num_;
  pontos_[static_cast<std::size_t>(p)] = {x, y};
  return true;
}

float pontos::Distancia(int i, int j) const { return distanciaAte(i, X(j), Y(j)); }

float pontos::distanciaAte(int i, float x, float y) const {
  const double dx = std::fabs(static_cast<double>(X(i)) - x);
  const double dy = std::fabs(static_cast<double>(Y(i)) - y);
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

pontos::Lote::~Lote() {
  // Only the outermost Lote, the one that brings the count to 0, reports, and it clears the flag
  // so the next operation starts fresh.
  if (--lista_.lote_ > 0 || !lista_.recusou_) return;
  lista_.recusou_ = false;
  lista_.aviso_(semEspaco());
}

// The midpoint becomes point k and the old point k becomes k + 1. The later half is split first,
// then the earlier, so index k still names the earlier half. For example, 0 to 25 with limit 10
// gives 12.5 twice, then four segments of 6.25.
void pontos::Interpola_P(int k, int limite) {
  if (limite <= 0 || k < 2 || k > num_) return;
  const Lote lote(*this);
  const float d = Distancia(k - 1, k);
  // A distance that is not a number is never above the limit either.
  if (!(d > static_cast<float>(limite))) return;
  const float mx = (X(k) + X(k - 1)) / 2;
  const float my = (Y(k) + Y(k - 1)) / 2;
  int p = k;
  if (!Inclui_Ponto(p, mx, my)) return;
  Interpola_P(k + 1, limite);
  Interpola_P(k, limite);
}

void pontos::Interpola(int limite) {
  if (limite <= 0) return;
  const Lote lote(*this);
  // Going from the last segment down means that inserted points never shift the segments still to
  // visit.
  for (int k = num_; k >= 2; --k) Interpola_P(k, limite);
}

QString pontos::Distancia_Min(float x, float y) const {
  QString resultado;
  float melhor = 0;
  for (int i = 1; i <= num_; ++i) {
    const float d = distanciaAte(i, x, y);
    // The first point seeds the best, and a strict "<" keeps the earlier point on a tie.
    if (i == 1 || d < melhor) {
      melhor = d;
      resultado = QString::number(static_cast<double>(d), 'g', 9) + QLatin1Char('|') + QString::number(i);
    }
  }
  return resultado;
}

PontoMaisProximo pontos::maisProximoAdiante(float x, float y, int de, double alcance) const {
  PontoMaisProximo melhor;
  double adiante = 0;
  // The distance along the road grows by each segment walked past `de`, and the scan stops at the
  // first point beyond `alcance`, so a point on the far side of a bend is not reached.
  for (int i = std::max(de, 1); i <= num_; ++i) {
    if (i > std::max(de, 1)) {
      adiante += Distancia(i - 1, i);
      if (adiante > alcance) break;
    }
    const float d = distanciaAte(i, x, y);
    if (!melhor.achou || d < melhor.distancia) melhor = {d, i, true};
  }
  return melhor;
}

PontoMaisProximo lePontoMaisProximo(const QString& texto) {
  const qsizetype barra = texto.indexOf(QLatin1Char('|'));
  // Text without "|" finds nothing; a distance that fails to parse reads as NaN, while the index
  // alone decides whether the point was found.
  if (barra < 0) return {};
  bool okD = false;
  bool okI = false;
  PontoMaisProximo p;
  p.distancia = texto.left(barra).toFloat(&okD);
  p.indice = texto.mid(barra + 1).toInt(&okI);
  p.achou = okI;
  if (!okD) p.distancia = std::numeric_limits<float>::quiet_NaN();
  return p;
}

}  // namespace tavelo::player
