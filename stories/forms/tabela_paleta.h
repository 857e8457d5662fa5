#pragma once
// The palette Tabela: one tab per piece of the story, each showing the figures
// of its sub-pieces where the model places them (twips from the tab control's
// corner). The figures are painted, not widgets, so that a story of tens of
// thousands of sub-pieces stays light; the mouse finds them by position. The
// scanning highlight Quadro2 is an overlay that tints the largest circle of
// the highlighted figure.
#include <QList>
#include <QTabBar>
#include <QWidget>

#include "stories/core/figuras.h"
#include "stories/core/quadro_historia.h"

namespace tavelo::stories {

class TabelaPaleta : public QWidget {
  Q_OBJECT
 public:
  TabelaPaleta(StoryBoard& modelo, FigurasHistoria& figuras, QWidget* parent = nullptr);

  // Tabs and figures after a set-up.
  void sincroniza();
  // The current tab, the figures shown and the highlight, from the model.
  void atualiza();

  QTabBar* abas() const { return abas_; }
  QWidget* Quadro2() const { return destaque_; }
  // Figure k's rectangle in this widget's pixels.
  QRect retangulo(int k) const;
  // The shown figure of the current tab under a point; 0 for none.
  int figuraEm(const QPoint& ponto) const;

 signals:
  void figuraPressionada(int k, Qt::MouseButton botao);
  void figuraSobrevoada(int k);
  void abaEscolhida(int aba);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  StoryBoard& modelo_;
  FigurasHistoria& figuras_;
  QTabBar* abas_;
  QWidget* destaque_;
  QList<QList<int>> porAba_;  // the figures of each tab
  bool sincronizando_ = false;
};

}  // namespace tavelo::stories
