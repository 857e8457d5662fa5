#pragma once
// PFundo, the grid picture: its background picture and, painted over it, the
// cells of the model (one widget for all cells). Figures and handles are its
// child widgets. Clicks on a shown cell are the cell's; elsewhere they are the
// picture's own.
#include <QPixmap>
#include <QWidget>

namespace tavelo::player::grade {

class ModeloCelulas;

class GradeFundo : public QWidget {
  Q_OBJECT
 public:
  GradeFundo(const ModeloCelulas& celulas, QWidget* pai);

  // The background picture, drawn at its own size from the top-left corner
  // (null: none).
  void setPicture(const QPixmap& figura);
  const QPixmap& picture() const { return figura_; }
  // The cells' font size in points.
  void setTamanhoFonte(int pontos);
  int tamanhoFonte() const { return pontos_; }

  // The shown cell under a point (pixels of this widget); 0 when none.
  int celulaEm(const QPoint& p) const;

 signals:
  void celulaClicada(int i);
  void celulaDuploClique(int i);
  // A press where no shown cell lies: the button, and the point in twips.
  void fundoPressionado(Qt::MouseButton botao, double x, double y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  const ModeloCelulas& celulas_;
  QPixmap figura_;
  int pontos_ = 20;
  int pressionada_ = 0;  // the cell a press began on
  bool duplo_ = false;   // the press was the second of a double click
};

}  // namespace tavelo::player::grade
