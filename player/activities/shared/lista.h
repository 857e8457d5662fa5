#pragma once
// A list box of a form that reports a Click as the forms expect it: when the
// pupil or the teacher moves the selection (with the mouse or the arrow keys)
// and when an entry that is already selected is clicked again. Filling and
// clearing from code report nothing. While blocked() is true, keys typed into
// the list are swallowed.
#include <QListWidget>

#include <functional>

namespace tavelo::player {

class ListaClique : public QListWidget {
  Q_OBJECT
 public:
  explicit ListaClique(QWidget* parent = nullptr);

  // The selected entry's index (-1 when none), as ListIndex.
  int ListIndex() const { return currentRow(); }
  // Clears the list and adds the entries without reporting a click.
  void fill(const QStringList& entradas);
  // Selects an entry from code without reporting a click.
  void setListIndexQuietly(int indice);

  std::function<bool()> blocked;

 signals:
  void Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool quieto_ = false;
  bool pressionando_ = false;
  bool mudouNoClique_ = false;
};

}  // namespace tavelo::player
