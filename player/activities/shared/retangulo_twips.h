#pragma once
// A place in twips without widgets, for the activities' rules as well as their forms.
namespace tavelo::player {

// A rectangle in twips (left, top, width, height) and the test of a point in
// it with its edges included, as the forms find the place under a drop.
struct RetanguloTwips {
  double esquerda = 0, topo = 0, largura = 0, altura = 0;
  bool contem(double x, double y) const {
    return esquerda <= x && x <= esquerda + largura && topo <= y && y <= topo + altura;
  }
  double direita() const { return esquerda + largura; }
  double base() const { return topo + altura; }
  bool operator==(const RetanguloTwips&) const = default;
};

}  // namespace tavelo::player
