#pragma once
// F_Confere ("Gabarito"): the answer key of the exercise grid, every formula
// worked out, opened over the calculator.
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

 private:
  CalcCore& core_;
  QTableWidget* Grd_Gabarito_;
  QPushButton* Bt_Fechar_;
};

}  // namespace tavelo::calc
