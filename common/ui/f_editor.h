#pragma once
// The grid cell editor: a dialog with one grid in which each key press fills a
// cell and moves on, and a double click edits a cell through an input box. The
// caller sizes the grid (rows, fixed cells), shows the dialog and reads the
// cells afterwards; the dialog keeps nothing of its own.
#include <QDialog>
#include <QString>

#include <functional>

class QPushButton;
class QTableWidget;

namespace tavelo::lesson {

class f_Editor : public QDialog {
  Q_OBJECT
 public:
  // Asks for a text: prompt, default text; returns the answer (empty when cancelled).
  using InputBox = std::function<QString(const QString& prompt, const QString& defaultText)>;

  explicit f_Editor(QWidget* parent = nullptr);

  QTableWidget* Grd_Grid() const { return grid_; }
  QPushButton* cmdApagar() const { return apagar_; }
  QPushButton* cmdOK() const { return ok_; }

  // Rows of the grid (the caller's choice; 11 until set).
  void setRows(int rows);
  // The text of a cell (empty for a cell never written).
  QString Texto(int row, int col) const;
  void setTexto(int row, int col, const QString& text);

  // Replaces the input box of the double click (tests answer it).
  void setInputBox(InputBox box) { inputBox_ = std::move(box); }

  // The handlers, callable as the controls call them.
  void Grd_Grid_DblClick();
  void Grd_Grid_KeyPress(QChar key);
  void cmdApagar_Click();
  void cmdOK_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTableWidget* grid_;
  QPushButton* apagar_;
  QPushButton* ok_;
  InputBox inputBox_;
};

}  // namespace tavelo::lesson
