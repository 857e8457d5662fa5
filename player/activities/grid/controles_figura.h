#pragma once
// The figure controls of the grid: Imagem(n), a picture stretched to its size,
// and Borda(k), a resize handle. Both report the mouse as their events did, the
// pointer in twips of the control itself, and follow the pointer while no
// button is down.
#include <QLabel>

namespace tavelo::player::grade {

class ControleFigura : public QLabel {
  Q_OBJECT
 public:
  ControleFigura(int indice, QWidget* pai);
  int indice() const { return indice_; }

 signals:
  void pressionado(int indice, Qt::MouseButton botao, double x, double y);
  void movido(int indice, double x, double y);
  void duploClique(int indice);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  int indice_;
};

}  // namespace tavelo::player::grade
