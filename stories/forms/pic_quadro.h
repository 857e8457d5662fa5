#pragma once
// The board Pic: one widget that paints the strips and the grid through the
// board's user scale (2000 by 1000 units stretched over its size), with the
// cells FrelG(k), their texts Texto(k) and the cell mark Quadro as child
// widgets placed in board units. It shows the model and hands clicks, double
// clicks and typing back to the form.
#include <QLabel>
#include <QList>
#include <QTextEdit>
#include <QTransform>
#include <QWidget>

#include "stories/core/figuras.h"
#include "stories/core/quadro_historia.h"

namespace tavelo::stories {

// A cell: its figure fitted into its rectangle, an optional single border.
class CelulaImagem : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  void mostra(const QPixmap& figura, bool moldura);

 signals:
  void clicada();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap figura_;
  bool moldura_ = false;
};

class PicQuadro : public QWidget {
  Q_OBJECT
 public:
  PicQuadro(StoryBoard& modelo, FigurasHistoria& figuras, QWidget* parent = nullptr);

  // Everything from the model: size, lines, cells, texts, mark.
  void sincroniza();
  // Board units to this widget's pixels.
  QTransform escala() const;

  CelulaImagem* FrelG(int k) const { return k >= 1 && k < celulas_.size() ? celulas_[k] : nullptr; }
  QTextEdit* Texto(int k) const { return k >= 1 && k < textos_.size() ? textos_[k] : nullptr; }
  QWidget* Quadro() const { return marca_; }

 signals:
  void celulaClicada(int k);
  void textoEditado(int k, const QString& texto);
  void textoDuploClique(int k);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void garante(int celulas, int textos);

  StoryBoard& modelo_;
  FigurasHistoria& figuras_;
  QList<CelulaImagem*> celulas_{nullptr};
  QList<QTextEdit*> textos_{nullptr};
  QWidget* marca_;
  bool sincronizando_ = false;
};

}  // namespace tavelo::stories
