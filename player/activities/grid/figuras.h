#pragma once
// Figures on the grid without widgets: their records, the rectangle text that
// stores a figure's place in percent of the grid picture, and the arithmetic of
// the four resize handles and of a dragged figure. Rectangles are in twips of
// the grid picture, from its top-left corner.
#include <QRectF>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "player/activities/grid/geometria.h"

namespace tavelo::player::grade {

// The resize handles are black squares of this size (twips).
inline constexpr double LadoBorda = 195;

// One figure of the grid: FiguraGrade.
struct FiguraGrade {
  QString Nome;
  qint32 CodFigura = 0;
  QString Som;
  qint32 CodSom = 0;
  QString Retangulo;  // " x1/y1&x2/y2": percent, x from the left, y from the bottom
};

// The rectangle text of a figure: each corner's x and y in whole percent (y
// from the bottom), " x1/y1&x2/y2" with the blank of a positive first number.
QString textoRetangulo(const QRectF& figura, double larguraFundo, double alturaFundo);

// Alinha_Fig's place of a figure from its rectangle text; none when the text
// does not hold the four numbers.
std::optional<QRectF> retanguloDoTexto(const QString& texto, double larguraFundo, double alturaFundo);

// The rectangle text of a figure new to the grid, of the picture's size
// (twips), inserted at cell `celula`: it lies on free cells only (no word's
// cell, as `ocupada` tells), in the block of them around that cell where it
// shows largest (its own size at most, proportions kept), as near that cell's
// corner as it fits. Its corners are whole percents inside those cells, so
// that the lesson places it there again. None when the cell itself is a word's.
std::optional<QString> retanguloDaFiguraNova(const QSizeF& figura, int celula, const Geometria& g,
                                             const std::function<bool(int celula)>& ocupada);

// Coloca_Bordas: handles 1 left, 2 right, 3 top, 4 bottom around a figure.
std::array<QRectF, 4> bordas(const QRectF& figura);

// Borda_MouseMove: the figure after the pointer moved to (x, y), twips inside
// handle k (1 to 4). The opposite edge stays; no side gets shorter than a handle.
QRectF redimensiona(const QRectF& figura, int k, const QRectF& borda, double x, double y);

// Imagem_MouseMove while moving: the figure's centre follows the pointer
// (x, y inside the figure), deslocX and deslocY being half its size.
QRectF arrasta(const QRectF& figura, double x, double y, double deslocX, double deslocY);

}  // namespace tavelo::player::grade
