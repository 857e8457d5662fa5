#pragma once
// Lines and shapes of a form. They are drawn over the form but never take the
// mouse: a click on them reaches whatever control lies under them, as the
// original's lines and shapes let clicks through.
#include <QColor>
#include <QWidget>

namespace tavelo::player {

class Linha : public QWidget {
  Q_OBJECT
 public:
  explicit Linha(QWidget* parent = nullptr);

  // The two ends, in twips of the parent.
  void setPontos(double x1, double y1, double x2, double y2);
  double X1() const { return x1_; }
  double Y1() const { return y1_; }
  double X2() const { return x2_; }
  double Y2() const { return y2_; }

  QColor BorderColor = Qt::black;
  int BorderWidth = 1;  // pixels

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

class Forma : public QWidget {
  Q_OBJECT
 public:
  // The kinds of shape, by their stored numbers.
  enum Tipo : int {
    Retangulo = 0,
    Quadrado = 1,
    Oval = 2,
    Circulo = 3,
    RetanguloArredondado = 4,
    QuadradoArredondado = 5
  };
  explicit Forma(QWidget* parent = nullptr);

  int Shape = Retangulo;
  QColor BorderColor = Qt::black;
  int BorderWidth = 1;  // pixels
  // Filled with FillColor when set; otherwise only the border is drawn.
  bool Preenchida = false;
  QColor FillColor = Qt::black;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavelo::player
