#include "player/activities/grid/figuras.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "player/core/activity_contract.h"

namespace tavelo::player::grade {

namespace {

// Whole numbers by the nearest, halves to the even one.
double arredonda(double v) { return std::nearbyint(v); }

QString numero(int v, bool comBranco) {
  return v >= 0 && comBranco ? QLatin1Char(' ') + QString::number(v) : QString::number(v);
}

}  // namespace

QString textoRetangulo(const QRectF& f, double larguraFundo, double alturaFundo) {
  const float w = static_cast<float>(larguraFundo), h = static_cast<float>(alturaFundo);
  const int x1 = static_cast<int>(std::floor(Perc_X(static_cast<float>(f.left()), w)));
  const int y1 = static_cast<int>(std::floor(Perc_Y(static_cast<float>(f.top()), h)));
  const int x2 = static_cast<int>(std::floor(Perc_X(static_cast<float>(f.left() + f.width()), w)));
  const int y2 = static_cast<int>(std::floor(Perc_Y(static_cast<float>(f.top() + f.height()), h)));
  return numero(x1, true) + QLatin1Char('/') + numero(y1, false) + QLatin1Char('&') + numero(x2, false) +
         QLatin1Char('/') + numero(y2, false);
}

std::optional<QRectF> retanguloDoTexto(const QString& texto, double larguraFundo, double alturaFundo) {
  static const QRegularExpression forma(QStringLiteral(
      "^\\s*(-?\\d+(?:\\.\\d*)?)\\s*/\\s*(-?\\d+(?:\\.\\d*)?)\\s*&\\s*(-?\\d+(?:\\.\\d*)?)\\s*/"
      "\\s*(-?\\d+(?:\\.\\d*)?)"));
  const QRegularExpressionMatch m = forma.match(texto);
  if (!m.hasMatch()) return std::nullopt;
  const float w = static_cast<float>(larguraFundo), h = static_cast<float>(alturaFundo);
  auto n = [&](int i) { return static_cast<float>(std::floor(m.captured(i).toDouble())); };
  const float esquerda = Perc_X2(n(1), w), topo = Perc_Y2(n(2), h);
  const float largura = Perc_X2(n(3), w) - esquerda, altura = Perc_Y2(n(4), h) - topo;
  return QRectF(esquerda, topo, largura, altura);
}

QRectF dentroDaGrade(const QRectF& f, double larguraFundo, double alturaFundo) {
  if (f.width() <= 0 || f.height() <= 0 || larguraFundo <= 0 || alturaFundo <= 0) return f;
  const double escala = std::min({1.0, larguraFundo / f.width(), alturaFundo / f.height()});
  QRectF r(f.topLeft(), f.size() * escala);
  r.moveLeft(std::clamp(r.left(), 0.0, larguraFundo - r.width()));
  r.moveTop(std::clamp(r.top(), 0.0, alturaFundo - r.height()));
  return r;
}

std::array<QRectF, 4> bordas(const QRectF& f) {
  const double w = LadoBorda, h = LadoBorda;
  const double meioY = f.top() + (f.height() - h) / 2, meioX = f.left() + (f.width() - w) / 2;
  return {QRectF(f.left() - w, meioY, w, h), QRectF(f.left() + f.width(), meioY, w, h),
          QRectF(meioX, f.top() - h, w, h), QRectF(meioX, f.top() + f.height(), w, h)};
}

QRectF redimensiona(const QRectF& f, int k, const QRectF& borda, double x, double y) {
  QRectF r = f;
  const double w = borda.width(), h = borda.height();
  switch (k) {
    case 1: {
      const double direita = std::trunc(f.left()) + f.width();
      const double esquerda = std::min(arredonda(w / 2 + borda.left() + x), direita - LadoBorda);
      r.setLeft(esquerda);
      r.setWidth(direita - esquerda);
      break;
    }
    case 2: r.setWidth(std::max(f.width() + arredonda(x - arredonda(w / 2)), LadoBorda)); break;
    case 3: {
      const double baixo = std::trunc(f.top()) + f.height();
      const double topo = std::min(arredonda(h / 2 + borda.top() + y), baixo - LadoBorda);
      r.setTop(topo);
      r.setHeight(baixo - topo);
      break;
    }
    case 4: r.setHeight(std::max(f.height() + arredonda(y - arredonda(h / 2)), LadoBorda)); break;
    default: break;
  }
  return r;
}

QRectF arrasta(const QRectF& f, double x, double y, double deslocX, double deslocY) {
  return f.translated(x - deslocX, y - deslocY);
}

}  // namespace tavelo::player::grade
