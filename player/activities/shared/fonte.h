#pragma once
// Font fitting of a text box: the size starts at 18 points and goes down by one
// point while the text is wider than the box less a margin, never below the
// floor (pairing: margin 100 twips, floor 8; memory: 50 twips, 8.5).
#include <QFont>
#include <QString>

class QWidget;

namespace tavelo::player {

// The size in points that the loop ends on for this text in this font (its
// family, weight and style; the size is the loop's), in a box that wide (twips).
double fitFontSize(const QString& texto, QFont fonte, double larguraTwips, double margemTwips, double piso,
                   double inicio = 18);

// The text's width in twips in the font (20 twips a point).
double textWidthTwips(const QString& texto, const QFont& fonte);

// Fits the box's own text: sets the box's font size and returns it.
double fitFont(QWidget* caixa, const QString& texto, double margemTwips, double piso);

}  // namespace tavelo::player
