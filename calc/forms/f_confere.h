#pragma once
// F_Confere ("Gabarito"): the answer key of the exercise grid, every formula
// worked out, opened beside the calculator. Esc or Enter closes it, as
// "Fechar" does.
#include <QWidget>

class QPushButton;
class QTableWidget;

namespace tavelo::calc {

class CalcCore;

class F_Confere : public QWidget {
  Q_OBJECT
 public:
  explicit F_Confere(CalcCore& core, QWidget* parent = nullptr);
  void sync();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CalcCore& core_;
  QTableWidget* Grd_Gabarito_;
  QPushButton* Bt_Fechar_;
};

}  // namespace tavelo::calc
