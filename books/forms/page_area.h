#pragma once
// The page area `Tab`: one tab whose caption is the book's title, over the
// area where the background and the cells lie. Children are placed in the
// area's own coordinates, the tab's header strip included, as the layout's
// twips count them.
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

class QTabBar;

namespace tavelo::books {

class PageArea : public QWidget {
  Q_OBJECT

 public:
  explicit PageArea(QWidget* parent = nullptr);

  QString caption() const;
  void setCaption(const QString& title);
  QTabBar* tabBar() const { return barra_; }

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTabBar* barra_;
};

// A cell's figure: the picture as large as the cell lets it be with its own
// proportions (a round sun stays round), centred in the cell, as the printed
// page and the preview show it.
class FiguraCelula : public QLabel {
  Q_OBJECT

 public:
  explicit FiguraCelula(QWidget* parent = nullptr);
  // Where the picture is drawn, in the label's own coordinates; empty without one.
  QRect areaDaFigura() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavelo::books
