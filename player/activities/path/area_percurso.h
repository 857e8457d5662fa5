#pragma once
// The path's play area (the original's Pic): a picture box whose scale runs
// from 0 to 100 both ways, y down. It shows the background stretched over it
// and the dots of a drawn path, and converts between its units and pixels.
#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QVector>
#include <QWidget>

namespace tavelo::player {

class AreaPercurso : public QWidget {
  Q_OBJECT
 public:
  explicit AreaPercurso(QWidget* parent = nullptr);

  void setFundo(const QPixmap& fundo);
  const QPixmap& fundo() const { return fundo_; }
  void limpaFundo() { setFundo(QPixmap()); }

  // The drawn path: dots of radius 0.7 units at the given points (play units);
  // an empty list clears the drawing.
  void desenha(const QVector<QPointF>& pontos, const QColor& cor);
  const QVector<QPointF>& pontosDesenhados() const { return pontos_; }
  QColor corDesenhada() const { return cor_; }

  // Units to pixels of this area and back.
  QRect emPixels(double esquerda, double topo, double largura, double altura) const;
  QPointF emUnidades(QPointF pixels) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap fundo_;
  QVector<QPointF> pontos_;
  QColor cor_;
};

}  // namespace tavelo::player
