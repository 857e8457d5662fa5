#pragma once
// Figures of the demo drawn by code: a canvas of the size the activities'
// picture boxes have, shapes that several figures share, and the figures of
// the shared catalogue (conteudo/base.cpp).
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QSize>

#include <functional>

namespace tavelo::demo::figuras {

// The proportions of the picture boxes that show a passing item.
inline constexpr QSize kTamanho{340, 220};

// A picture of that size on the background (antialiased, no pen) painted by
// the function: white for scenes and cards, transparent for figures that are
// laid over another picture.
QImage tela(const std::function<void(QPainter&)>& pinta, QSize tamanho = kTamanho, QColor fundo = Qt::white);

// A five-pointed star around c.
QPolygonF estrelaEm(QPointF c, double externo, double interno, double giro = -90);

// The shared figures: bola, quadrado, estrela, coracao, lua, sol, nuvem, arvore,
// peixe, casa, flor, premio, triste, and the suite's logo "tavelo", each on a
// transparent background. A null image for another name.
QImage base(const QString& nome);

}  // namespace tavelo::demo::figuras
