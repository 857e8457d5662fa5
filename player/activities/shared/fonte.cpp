/*
 * Font fitting by trial: the size steps down one point at a time, each step measured in twips at
 * screen resolution.
 */
#include "player/activities/shared/fonte.h"

#include <QFontMetricsF>
#include <QWidget>

#include "common/util/twips.h"

namespace tavelo::player {

double textWidthTwips(const QString& texto, const QFont& fonte) {
  // Measured at the screen's resolution, where a pixel is 15 twips.
  return QFontMetricsF(fonte).horizontalAdvance(texto) * TwipsPorPixel;
}

double fitFontSize(const QString& texto, QFont fonte, double larguraTwips, double margemTwips, double piso,
                   double inicio) {
  double tamanho = inicio;
  fonte.setPointSizeF(tamanho);
  // For a box 2055 twips wide with a 100-twip margin, the loop stops at the first size whose text
  // fits in 1955 twips; with a floor of 8.5 the sizes tried are 18, 17 ... 9, 8, so it stops at 8
  // at the latest.
  while (textWidthTwips(texto, fonte) > larguraTwips - margemTwips && tamanho > piso) {
    tamanho -= 1;
    fonte.setPointSizeF(tamanho);
  }
  return tamanho;
}

double fitFont(QWidget* caixa, const QString& texto, double margemTwips, double piso) {
  QFont f = caixa->font();
  // The box's pixel width is turned into twips to compare with the measured text.
  const double tamanho = fitFontSize(texto, f, twips(caixa->width()), margemTwips, piso);
  f.setPointSizeF(tamanho);
  caixa->setFont(f);
  return tamanho;
}

}  // namespace tavelo::player
