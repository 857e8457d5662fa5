/*
 * Works out a ruler's layout from two letters: orientation (V or H) and direction (C for
 * ascending, D otherwise). FiguraIndice reads both letters from the end of a figure name, and
 * loads that figure's size through the callback. Posicao and modo change one letter and reload the
 * figure under the same base name. Desenha_Regua then places the figure rectangle and resets the
 * measuring rectangle. Medida later stretches that rectangle along the orientation last applied by
 * Aplica_Posicao.
 */
#include "player/activities/ruler/geometria_regua.h"

#include <cmath>
#include <utility>

namespace tavelo::player {

GeometriaRegua::GeometriaRegua(QSizeF verticalPadrao, QSizeF horizontalPadrao, CarregaFigura carrega)
    : carrega_(std::move(carrega)),
      figuraV_(verticalPadrao),
      figuraH_(horizontalPadrao),
      tamanho_(verticalPadrao) {
  // The measurer starts at the bottom edge with no height and half the width.
  medidor_ = QRectF(0, tamanho_.height(), tamanho_.width() / 2, 0);
  // A direction given before any figure has no effect.
  modo(sentido_);
  Desenha_Regua();
}

void GeometriaRegua::FiguraIndice(const QString& indice) {
  // For a name such as "xVC", the last character is the direction "C", the one before it the
  // orientation "V", and the rest the base "x"; a missing or invalid size becomes 0 by 0.
  if (indice.size() < 2) return;
  sentido_ = indice.right(1).toUpper();
  orientacao_ = indice.mid(indice.size() - 2, 1).toUpper();
  nomeBase_ = indice.left(indice.size() - 2);
  const QSizeF figura = carrega_ ? carrega_(indice) : QSizeF();
  figuraV_ = figuraH_ = figura.isValid() ? figura : QSizeF(0, 0);
  Desenha_Regua();
}

void GeometriaRegua::Posicao(const QString& letra) {
  const QString c = letra.left(1).toUpper();
  // Only a V or H changes the orientation; any other letter keeps it but still reloads and
  // applies.
  if (c == QLatin1String("V") || c == QLatin1String("H")) orientacao_ = c;
  if (!nomeBase_.isEmpty()) FiguraIndice(nomeBase_ + orientacao_ + sentido_);
  Aplica_Posicao();
}

void GeometriaRegua::modo(const QString& letra) {
  if (nomeBase_.isEmpty()) return;
  const QString c = letra.left(1).toUpper();
  if (c == QLatin1String("C") || c == QLatin1String("D")) sentido_ = c;
  FiguraIndice(nomeBase_ + orientacao_ + sentido_);
  Desenha_Regua();
}

void GeometriaRegua::Aplica_Posicao() {
  // Nothing happens when this orientation is already applied, so a repeated Posicao keeps the
  // current measure.
  if (orientacao_ == aplicada_) return;
  // The ruler was designed vertical: the first vertical layout keeps its size.
  if (!(orientacao_ != QLatin1String("H") && aplicada_.isEmpty()))
    tamanho_ = QSizeF(std::round(tamanho_.height()), tamanho_.width());
  Desenha_Regua();
  aplicada_ = orientacao_;
}

void GeometriaRegua::Desenha_Regua() {
  // Vertically, the measurer runs up from the bottom edge; horizontally, it starts at the top left
  // with no width and half the height, and an ascending figure sits at the left.
  const bool ascendente = sentido_ == QLatin1String("C");
  if (orientacao_ == QLatin1String("V")) {
    tamanho_ = figuraV_;
    const double w = tamanho_.width(), h = tamanho_.height();
    medidor_ = QRectF(0, h, w / 2, medidor_.height());
    iv_ = QRectF(w - figuraV_.width(), ascendente ? h - figuraV_.height() : 0, figuraV_.width(),
                 figuraV_.height());
    verticalVisivel_ = true;
  } else {
    tamanho_ = figuraH_;
    const double w = tamanho_.width(), h = tamanho_.height();
    medidor_ = QRectF(0, 0, 0, h / 2);
    ih_ = QRectF(ascendente ? 0 : w - figuraH_.width(), 0, figuraH_.width(), figuraH_.height());
    verticalVisivel_ = false;
  }
}

void GeometriaRegua::Medida(double m) {
  const double w = tamanho_.width(), h = tamanho_.height();
  const bool ascendente = sentido_ == QLatin1String("C");
  // Goes by the applied orientation, not the requested one. A measure that would leave no length
  // is ignored: vertical and ascending with height 200, m = 50 gives a measurer from 50 down to
  // 200, while m = 200 changes nothing.
  if (aplicada_ == QLatin1String("H")) {
    if (ascendente) {
      if (m > 0) medidor_.setWidth(m);
    } else if (w - m > 0) {
      medidor_ = QRectF(m, medidor_.top(), w - m, medidor_.height());
    }
  } else if (ascendente) {
    if (h - m > 0) medidor_ = QRectF(medidor_.left(), m, medidor_.width(), h - m);
  } else if (m > 0) {
    medidor_ = QRectF(medidor_.left(), 0, medidor_.width(), m);
  }
}

}  // namespace tavelo::player
