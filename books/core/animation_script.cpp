/*
 * Turns an animation script's text into an AnimationScript, and answers the few questions the
 * viewer asks of it: which figure fills an empty cell, which name the print page shows, and where
 * a moving image's corner goes. readScript cuts the optional leading "(...)" first, then the body
 * before the next "(", then the head inside it. initialFigure and the placing code work on its
 * results.
 */
#include "books/core/animation_script.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/util/text_routines.h"
#include "common/util/util_texto.h"

namespace tavelo::books {

namespace {

// Field n (from 1) cut at sep; empty when the text has fewer fields.
QString campo(const QString& t, int n, QChar sep) {
  // Each pass skips one separator: campo("a/b/c", 2, '/') starts at 2 and gives "b", while n = 4
  // fails the third search and gives empty.
  qsizetype inicio = 0;
  for (int k = 1; k < n; ++k) {
    const qsizetype p = t.indexOf(sep, inicio);
    if (p < 0) return QString();
    inicio = p + 1;
  }
  const qsizetype fim = t.indexOf(sep, inicio);
  return fim < 0 ? t.mid(inicio) : t.mid(inicio, fim - inicio);
}

// NaN and infinities become 0, so clamps and casts below never see them.
double finito(double v) { return std::isfinite(v) ? v : 0.0; }

// A single-precision number of a double, large ones kept at the largest.
float simples(double v) {
  constexpr double kMaior = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(finito(v), -kMaior, kMaior));
}

}  // namespace

AnimationScript readScript(const QString& texto) {
  AnimationScript r;
  QString resto = texto;
  // The head is taken from resto, after the initial's ")", so the initial's own parentheses are
  // never read as the head.
  if (texto.startsWith(u'(')) {
    r.initial = utilTexto().Antes(texto.mid(1), QStringLiteral(")"));
    resto = utilTexto().Depois(texto, QStringLiteral(")"));
  }
  const QString corpo = utilTexto().Antes(resto, QStringLiteral("("));
  const QString cabeca =
      resto.contains(QStringLiteral("("))
          ? utilTexto().Antes(utilTexto().Depois(resto, QStringLiteral("(")), QStringLiteral(")"))
          : QString();

  const QString tempo = campo(cabeca, 1, u'/');
  if (!tempo.isEmpty()) {
    r.stepTime = simples(utilTexto().LeNumero(tempo));
    r.timeGiven = true;
  }
  r.final = campo(cabeca, 2, u'/');
  // Rounding comes before the clamp; 70000 becomes 32767, and a missing field becomes 0 through
  // finito.
  const double repeticoes = std::nearbyint(finito(leadingNumber(campo(cabeca, 3, u'/'))));
  r.repeats =
      static_cast<std::int16_t>(std::clamp(repeticoes, double(std::numeric_limits<std::int16_t>::min()),
                                           double(std::numeric_limits<std::int16_t>::max())));

  // split always gives at least one part, even for an empty body, so front() has an element.
  const QStringList passos = corpo.split(u'-');
  r.firstStep = passos.front();
  r.steps.reserve(passos.size());
  for (const QString& p : passos) {
    ScriptStep s;
    s.figure = utilTexto().Antes(p, QStringLiteral("&"));
    // Only the text between the first and second "&" is the position; anything after a second "&"
    // is dropped.
    s.position = campo(p, 2, u'&');
    if (!s.position.isEmpty()) {
      s.x = simples(leadingNumber(utilTexto().Antes(s.position, QStringLiteral("/"))));
      s.y = simples(leadingNumber(utilTexto().Depois(s.position, QStringLiteral("/"))));
    }
    r.steps.append(s);
  }
  return r;
}

QString initialFigure(const QString& texto) {
  if (texto.isEmpty()) return QString();
  const AnimationScript r = readScript(texto);
  if (!r.initial.isEmpty()) return r.initial;
  // steps is never empty (see the split above), so front() is valid here.
  return r.steps.front().wholeCell() ? r.firstStep : QString();
}

QString printedScriptFigure(const QString& texto) {
  return utilTexto().Depois(utilTexto().Antes(texto, QStringLiteral(")")), QStringLiteral("("));
}

TwipsPoint movingImagePlace(double left, double top, double width, double height, double larguraMovel,
                            double alturaMovel, double x, double y) {
  constexpr double kLimite = 1e7;
  // x 0..99 maps across the width and y is flipped: y 99 is the top edge, y 0 the bottom. With top
  // 0, height 990, y 0 and alturaMovel 100, t = 990 - 50 = 940.
  const double e = left + width * x / 99 - larguraMovel / 2;
  const double t = top + height * (99 - y) / 99 - alturaMovel / 2;
  return {std::clamp(finito(e), -kLimite, kLimite), std::clamp(finito(t), -kLimite, kLimite)};
}

}  // namespace tavelo::books
